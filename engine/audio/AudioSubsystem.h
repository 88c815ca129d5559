// The engine's audio subsystem: it loads short sounds from WAV files and offers a silent
// sound for those that can't be loaded. The engine holds it by reference.
#pragma once
#include "engine/base/Subsystem.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Filesystem {
class Path;
class StorageDevice;
} // namespace Quor::Filesystem

namespace Quor::Audio {

class Sound;

class AudioSubsystem : public Quor::Base::Subsystem, public Quor::Std::ReferencedObjectImpl {
public:
    ~AudioSubsystem() override = default;

    // A new reference to the subsystem's one silent sound.
    virtual Quor::Std::Ref<Sound> getSilentSound() = 0;
    // A new sound from the file at path on the device; empty when the file doesn't exist
    // or the sound can't be made.
    virtual Quor::Std::Ref<Sound> loadSound(Quor::Filesystem::StorageDevice& device,
                                            const Quor::Filesystem::Path& path) = 0;

protected:
    AudioSubsystem() : Subsystem("Audio Subsystem") {}
};

} // namespace Quor::Audio
