// One clip of a sound cue: a WAV file and the sound made of it. The sound is loaded on first
// use, so the start reads no clip; clips that name one file share its one sound.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/Ref.h"

#include <memory>

namespace Quor::Audio {
class Sound;
}

namespace QuorGK::Config {

// One file's sound, loaded once, on the first call that wants it.
class SoundFile {
public:
    explicit SoundFile(const Quor::Filesystem::Path& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // The audio subsystem's silent sound when the file is missing or can't be read (the
    // subsystem logs why). Empty only without an audio subsystem.
    Quor::Std::Ref<Quor::Audio::Sound> getSound();

private:
    Quor::Filesystem::Path path_;
    Quor::Std::Ref<Quor::Audio::Sound> sound_;
};

class SoundClip {
public:
    // A clip with a file of its own.
    explicit SoundClip(const Quor::Filesystem::Path& path);
    // A clip whose sound is the file's, shared with every other clip that holds it.
    SoundClip(const Quor::Filesystem::Path& path, std::shared_ptr<SoundFile> file);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // The clip's sound, loaded on the first call (see SoundFile::getSound).
    Quor::Std::Ref<Quor::Audio::Sound> getSound();
    const Quor::Filesystem::Path& getPath() const { return path_; }

private:
    Quor::Filesystem::Path path_;
    std::shared_ptr<SoundFile> file_;
};

} // namespace QuorGK::Config
