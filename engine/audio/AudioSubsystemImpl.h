// The common part of the audio subsystems: the set of live sounds and the silent sound.
// Loading finds the file and leaves the making of the sound to createSound.
#pragma once
#include "engine/audio/AudioSubsystem.h"

#include <cstddef>
#include <set>

namespace Quor::Filesystem {
class FileInfo;
}

namespace Quor::Audio {

class AudioSubsystemImpl : public AudioSubsystem {
public:
    // Releases the silent sound. Sounds still held elsewhere are cut loose: they stay valid,
    // know no subsystem any more, and play nothing.
    ~AudioSubsystemImpl() override;

    Quor::Std::Ref<Sound> getSilentSound() override;
    // Whatever the making throws is logged and dropped: the result is then empty.
    Quor::Std::Ref<Sound> loadSound(Quor::Filesystem::StorageDevice& device,
                                    const Quor::Filesystem::Path& path) override;

    // A new sound from an existing file; throws its error text when it can't.
    virtual Quor::Std::Ref<Sound> createSound(const Quor::Filesystem::FileInfo& file) = 0;

    size_t getLiveSoundCount() const { return sounds_.size(); }

protected:
    AudioSubsystemImpl();

private:
    friend class Sound;
    void addSound(Sound* sound) { sounds_.insert(sound); }
    void removeSound(Sound* sound) { sounds_.erase(sound); }

    std::set<Sound*> sounds_;
    Quor::Std::Ref<Sound> silentSound_;
};

} // namespace Quor::Audio
