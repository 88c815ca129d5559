#include "engine/audio/directx/Sound_DS8.h"

#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/audio/directx/WaveReader.h"
#include "engine/filesystem/FileInfo.h"

namespace Quor::Audio::DirectX {

using Quor::Platform::Host::theAudio;

Sound_DS8::Sound_DS8(AudioSubsystem_DS8* subsystem, const Quor::Filesystem::FileInfo& file)
    : Sound(subsystem) {
    WaveReader reader;
    reader.open(file.path);
    const uint32_t size = reader.getDataSize();
    try {
        // A stated size that the file doesn't hold would only fail once read: refuse it
        // before anything of that size is made.
        if (size > reader.getDataAvailable())
            throw "Couldn't read WAV file data";
        buffer_ = theAudio().createBuffer(reader.getFormat(), size);
        if (buffer_ == Quor::Platform::Host::NO_SOUND_BUFFER)
            throw "Couldn't create DirectSound buffer";
        uint32_t locked = 0;
        auto* bytes = static_cast<unsigned char*>(theAudio().lock(buffer_, locked));
        if (!bytes || locked < size)
            throw "Couldn't lock DirectSound buffer";
        uint32_t read = 0;
        if (!reader.read(bytes, size, &read) || read < size)
            throw "Couldn't read WAV file data";
        if (!theAudio().unlock(buffer_))
            throw "Couldn't unlock DirectSound buffer";
    } catch (...) {
        releaseBuffer();
        throw;
    }
    reader.close();
}

Sound_DS8::~Sound_DS8() {
    // A sound cut loose from its subsystem lost its buffer with the device.
    if (getAudioSubsystem())
        releaseBuffer();
}

void Sound_DS8::releaseBuffer() {
    if (buffer_ != Quor::Platform::Host::NO_SOUND_BUFFER)
        theAudio().release(buffer_);
    buffer_ = Quor::Platform::Host::NO_SOUND_BUFFER;
}

bool Sound_DS8::play() {
    if (!getAudioSubsystem() || buffer_ == Quor::Platform::Host::NO_SOUND_BUFFER)
        return false;
    return theAudio().play(buffer_);
}

} // namespace Quor::Audio::DirectX
