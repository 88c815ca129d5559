// Byte-level WAV files for the reader's tests: chunks are laid out by hand so that a test
// can state any size, leave a chunk out or cut the file short.
#pragma once
#include <cstdint>
#include <string>

namespace QuorTest {

inline std::string le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
inline std::string le32(uint32_t v) {
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char(v >> 24)};
}

// A chunk with the size of its content, padded to an even length.
inline std::string chunk(const std::string& id, const std::string& content) {
    std::string out = id + le32(static_cast<uint32_t>(content.size())) + content;
    if (content.size() % 2)
        out += '\0';
    return out;
}
// A chunk that states a size of its own, whatever it holds.
inline std::string chunkStating(const std::string& id, uint32_t size, const std::string& content) {
    return id + le32(size) + content;
}
inline std::string riff(const std::string& form, const std::string& body) {
    return chunk("RIFF", form + body);
}

inline std::string pcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
}

// frames of one 16-bit value on every channel
inline std::string samples16(uint32_t frames, uint16_t channels, int16_t value) {
    std::string out;
    for (uint32_t i = 0; i < frames * channels; ++i)
        out += le16(static_cast<uint16_t>(value));
    return out;
}
inline std::string samples8(uint32_t frames, uint16_t channels, uint8_t value) {
    return std::string(frames * channels, static_cast<char>(value));
}

inline std::string wav16(uint16_t channels, uint32_t rate, const std::string& data) {
    return riff("WAVE", chunk("fmt ", pcmFormat(channels, rate, 16)) + chunk("data", data));
}
inline std::string wav8(uint16_t channels, uint32_t rate, const std::string& data) {
    return riff("WAVE", chunk("fmt ", pcmFormat(channels, rate, 8)) + chunk("data", data));
}

} // namespace QuorTest
