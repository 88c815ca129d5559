// WAV sound files: a "RIFF" list of form "WAVE" holding a 16-byte "fmt " chunk (format tag 1,
// PCM) and a "data" chunk of the samples, nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace Tools::Formats {

// The game's mixer plays 16-bit stereo at this rate: a sound made so is read with no
// conversion.
constexpr std::uint32_t MIX_RATE = 44100;
constexpr std::uint16_t MIX_CHANNELS = 2;

// 16-bit signed samples, interleaved when there are several channels.
Bytes encodeWavPcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                     std::uint16_t channels = 1);

// The same sound in the mixer's format, from samples at any rate, mono or stereo.
Bytes encodeWavForMixer(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                        std::uint16_t channels = 1);

// The 16 bytes of a PCM "fmt " chunk.
Bytes wavPcmFormat(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample);

struct WavPcm16 {
    std::vector<std::int16_t> samples; // interleaved
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
};

// The samples of a 16-bit PCM WAV file, mono or stereo, whatever other chunks it holds
// (speech synthesisers add some). Throws std::runtime_error for anything else.
WavPcm16 decodeWavPcm16(const Bytes& file);

// Interleaved 16-bit samples taken to another rate by band-limited interpolation (a
// Kaiser-windowed sinc, centred, so nothing is delayed), and to another channel count (mono
// is copied to both sides, stereo averaged to mono). As many frames as the same length of
// time holds at the new rate, rounded up.
std::vector<std::int16_t> resamplePcm16(const std::vector<std::int16_t>& samples,
                                        std::uint16_t channels, std::uint32_t fromRate,
                                        std::uint16_t toChannels, std::uint32_t toRate);

} // namespace Tools::Formats
