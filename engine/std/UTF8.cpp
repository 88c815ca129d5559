/*
 * Decodes, checks and writes UTF-8 by one table of lead bytes. The lead gives the length and the
 * limits of the second byte, and later bytes need only be continuation bytes. The strict decoder
 * reports failure as 0, and the functions that step through a text build on it, turning a failure
 * into a step of one byte.
 */
#include "engine/std/UTF8.h"

namespace Quor::Std {

namespace {

// What a sequence's lead byte allows: its length, the bits it brings, and the range of the
// byte after it, which rules out overlong forms, surrogates and values past U+10FFFF.
struct Lead {
    size_t length;
    uint32_t bits;
    unsigned char secondLow, secondHigh;
};

// False for bytes that can't start a sequence: continuation bytes, C0, C1 and F5 upwards.
bool leadOf(unsigned char b, Lead& lead) {
    if (b < 0x80)
        lead = {1, b, 0, 0};
    else if (b >= 0xC2 && b <= 0xDF)
        lead = {2, b & 0x1Fu, 0x80, 0xBF};
    else if (b == 0xE0)
        lead = {3, 0, 0xA0, 0xBF};
    else if (b == 0xED)
        lead = {3, 0xD, 0x80, 0x9F};
    else if (b >= 0xE1 && b <= 0xEF)
        lead = {3, b & 0x0Fu, 0x80, 0xBF};
    else if (b == 0xF0)
        lead = {4, 0, 0x90, 0xBF};
    else if (b >= 0xF1 && b <= 0xF3)
        lead = {4, b & 0x07u, 0x80, 0xBF};
    else if (b == 0xF4)
        lead = {4, 4, 0x80, 0x8F};
    else
        return false;
    return true;
}

// Whether the byte can stand at position i (1 to 3) of a sequence with that lead.
bool fits(const Lead& lead, size_t i, unsigned char b) {
    return i == 1 ? b >= lead.secondLow && b <= lead.secondHigh : (b & 0xC0) == 0x80;
}

} // namespace

size_t decodeUTF8(const char* text, size_t length, size_t at, uint32_t& codePoint) {
    Lead lead;
    // The order matters: at is checked before text[at] is read and before length - at, which would
    // wrap around if at were larger.
    if (at >= length || !leadOf(static_cast<unsigned char>(text[at]), lead) ||
        lead.length > length - at)
        return 0;
    uint32_t value = lead.bits;
    for (size_t i = 1; i < lead.length; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if (!fits(lead, i, b))
            return 0;
        // Each further byte adds six bits: E2 82 AC starts with 2, becomes 130, then 8364, which
        // is U+20AC.
        value = (value << 6) | (b & 0x3Fu);
    }
    codePoint = value;
    return lead.length;
}

bool isUTF8Prefix(const char* text, size_t length, size_t at) {
    Lead lead;
    // With enough bytes present the sequence is either complete or wrong, so neither counts as a
    // prefix. E2 82 at the end of the text is one; E2 41 is not.
    if (at >= length || !leadOf(static_cast<unsigned char>(text[at]), lead) ||
        lead.length <= length - at)
        return false;
    for (size_t i = 1; at + i < length; ++i)
        if (!fits(lead, i, static_cast<unsigned char>(text[at + i])))
            return false;
    return true;
}

void appendUTF8(uint32_t c, std::string& out) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 has upper bits 3 and lower bits 29 hex, giving C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t previousCharacterStart(const std::string& text, size_t end) {
    if (end > text.size())
        end = text.size();
    if (end == 0)
        return 0;
    // A sequence is at most 4 bytes: the nearest start before end that reaches it exactly.
    for (size_t back = 2; back <= 4 && back <= end; ++back) {
        uint32_t c;
        // Passing end as the length hides the bytes after it. For "a" C3 A9 and end 3, two bytes
        // back decode to length 2, so the result is 1. Single bytes need no try, as the fallback
        // covers them.
        if (decodeUTF8(text.data(), end, end - back, c) == back)
            return end - back;
    }
    return end - 1;
}

uint32_t nextCharacter(std::string_view text, size_t& pos) {
    uint32_t codePoint = 0;
    const size_t length = decodeUTF8(text.data(), text.size(), pos, codePoint);
    if (length == 0) {
        // Moving on by one byte guarantees progress in a caller's loop; a cut-off E2 82 yields two
        // replacement characters.
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    pos += length;
    return codePoint;
}

} // namespace Quor::Std
