// WAV sound files: a "RIFF" list of form "WAVE" holding a 16-byte "fmt " chunk (format tag 1,
// PCM) and a "data" chunk of the samples, nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace Tools::Formats {

// 16-bit signed samples, interleaved when there are several channels.
Bytes encodeWavPcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                     std::uint16_t channels = 1);

// The 16 bytes of a PCM "fmt " chunk.
Bytes wavPcmFormat(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample);

} // namespace Tools::Formats
