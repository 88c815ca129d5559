#include "tools/formats/Wav.h"

#include <stdexcept>

#include "tools/formats/Riff.h"

namespace Tools::Formats {

Bytes wavPcmFormat(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample) {
    if (channels == 0 || sampleRate == 0 || bitsPerSample == 0 || bitsPerSample % 8 != 0)
        throw std::invalid_argument("bad PCM format");
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
    ByteWriter fmt;
    fmt.u16(1);
    fmt.u16(channels);
    fmt.u32(sampleRate);
    fmt.u32(sampleRate * blockAlign);
    fmt.u16(blockAlign);
    fmt.u16(bitsPerSample);
    return fmt.take();
}

Bytes encodeWavPcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                     std::uint16_t channels) {
    if (channels == 0 || samples.size() % channels != 0)
        throw std::invalid_argument("sample count is not a whole number of frames");
    ByteWriter data;
    for (std::int16_t s : samples)
        data.i16(s);
    RiffWriter riff;
    riff.beginList("RIFF", "WAVE");
    riff.chunk("fmt ", wavPcmFormat(channels, sampleRate, 16));
    riff.chunk("data", data.bytes());
    riff.endList();
    return riff.take();
}

} // namespace Tools::Formats
