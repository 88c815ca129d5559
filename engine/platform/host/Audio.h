// The host's sound output: one device, and sound buffers that each hold a whole sound. A
// buffer is made for a PCM format and size, filled between lock and unlock, and played once
// per play; several buffers play at the same time, mixed.
#pragma once
#include <cstdint>
#include <string>

namespace Quor::Platform::Host {

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// A sound's format as a WAV file states it.
struct WaveFormat {
    uint16_t formatTag = WAVE_FORMAT_PCM;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

using SoundBufferId = uint32_t;
constexpr SoundBufferId NO_SOUND_BUFFER = 0;

// The sizes a buffer may have, in bytes.
constexpr uint32_t MIN_SOUND_BUFFER_BYTES = 4;
constexpr uint32_t MAX_SOUND_BUFFER_BYTES = 0x0FFFFFFF;

class Audio {
public:
    virtual ~Audio() = default;
    // Opens the output device (counted: each open wants a close). False when there is no
    // device to play on; the caller then goes without sound.
    virtual bool open() = 0;
    // Why the last open gave false, in the system's words; empty after one that didn't.
    virtual std::string openFailure() const = 0;
    // The last close stops every sound and frees every buffer.
    virtual void close() = 0;

    // A buffer for bytes of sound in that format: PCM of 8 (unsigned) or 16 (signed) bits, one
    // or two channels, 100 to 200000 samples a second, a block of channels times bytes per
    // sample, and a size within the limits above. NO_SOUND_BUFFER when refused or closed.
    virtual SoundBufferId createBuffer(const WaveFormat& format, uint32_t bytes) = 0;
    // The buffer's bytes to fill (its whole size); null for an unknown buffer or one filled
    // already.
    virtual void* lock(SoundBufferId buffer, uint32_t& bytes) = 0;
    // Hands the filled bytes to the mixer, which keeps them as its samples (converted once
    // unless they are in its format); false for an unknown or unlocked buffer.
    virtual bool unlock(SoundBufferId buffer) = 0;
    // Starts the sound from its beginning; one that is playing goes on where it is. False
    // for an unknown buffer or one never filled.
    virtual bool play(SoundBufferId buffer) = 0;
    // Stops the sound and frees the buffer.
    virtual void release(SoundBufferId buffer) = 0;
};

// The audio host in use: SDL's, unless a test installed another.
Audio& theAudio();
// Installs an audio host (not owned); nullptr puts the system one back.
void installAudio(Audio* audio);

} // namespace Quor::Platform::Host
