// A sound in one buffer of the host's sound device, filled from a WAV file when it is made.
#pragma once
#include "engine/audio/Sound.h"
#include "engine/platform/host/Audio.h"

namespace Quor::Filesystem {
class FileInfo;
}

namespace Quor::Audio::DirectX {

class AudioSubsystem_DS8;

class Sound_DS8 : public Sound {
public:
    // Reads the whole file into a new buffer. Throws the reader's errors and
    // "Couldn't create DirectSound buffer", "Couldn't lock DirectSound buffer",
    // "Couldn't read WAV file data", "Couldn't unlock DirectSound buffer"; nothing is left
    // behind then.
    Sound_DS8(AudioSubsystem_DS8* subsystem, const Quor::Filesystem::FileInfo& file);
    ~Sound_DS8() override;

    // Plays the sound once, from its start when it isn't playing already.
    bool play() override;

private:
    void releaseBuffer();

    Quor::Platform::Host::SoundBufferId buffer_ = Quor::Platform::Host::NO_SOUND_BUFFER;
};

} // namespace Quor::Audio::DirectX
