// One clip of a sound cue: a WAV file and the sound made of it, loaded at once.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/Ref.h"

namespace Quor::Audio {
class Sound;
}

namespace QuorGK::Config {

class SoundClip {
public:
    explicit SoundClip(const Quor::Filesystem::Path& path);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // The clip's sound, loaded on the first call: the audio subsystem's silent sound when
    // the file is missing or can't be read. Empty only without an audio subsystem.
    Quor::Std::Ref<Quor::Audio::Sound> getSound();
    const Quor::Filesystem::Path& getPath() const { return path_; }

private:
    Quor::Filesystem::Path path_;
    Quor::Std::Ref<Quor::Audio::Sound> sound_;
};

} // namespace QuorGK::Config
