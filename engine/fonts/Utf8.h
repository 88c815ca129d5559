// Texts reach the fonts as UTF-8. Every byte of a text belongs to one character: a byte
// that starts no well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, a sequence cut short) is one U+FFFD of its own, so a
// damaged text still lays out, one character per bad byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quor::Fonts {

constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point that starts at text[pos]; pos moves past it. pos must lie inside the text.
inline uint32_t decodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    }
    if (length == 0 || text.size() - pos < length) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(pos + i);
        if ((next & 0xC0u) != 0x80u) {
            ++pos;
            return REPLACEMENT_CHARACTER;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    pos += length;
    return code;
}

} // namespace Quor::Fonts
