/*
 * Converts between UTF-8 and the library's UTF-16 text. Both directions always produce a result:
 * undecodable bytes and lone surrogates are carried over as single code values, and only
 * transcodeToString reports that it met one.
 */
#include "engine/xml/XercesString.h"

#include "engine/std/UTF8.h"

#include <cstring>

namespace Quor {

XercesString::XercesString(const char* text) {
    if (text)
        appendXMLString(text, std::strlen(text), text_);
}

XercesString::XercesString(const std::string& text) {
    appendXMLString(text.data(), text.size(), text_);
}

bool XercesString::operator==(const XMLCh* other) const {
    // A null text equals an empty one.
    if (!other)
        return text_.empty();
    // The terminators bound the comparison, as for C strings.
    const XMLCh* mine = text_.c_str();
    while (*mine && *mine == *other) {
        ++mine;
        ++other;
    }
    return *mine == *other;
}

bool transcodeToString(const XMLCh* text, std::string& out) {
    out.clear();
    if (!text)
        return true;
    bool whole = true;
    for (; *text; ++text) {
        uint32_t c = *text;
        // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Reading
        // text[1] stays in bounds, since at worst it is the terminator.
        if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[1]) - 0xDC00);
            ++text;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            whole = false;
        }
        Std::appendUTF8(c, out);
    }
    return whole;
}

std::string textOf(const XMLCh* text) {
    std::string out;
    transcodeToString(text, out);
    return out;
}

void appendXMLString(const char* text, size_t length, std::basic_string<XMLCh>& out) {
    // Enough for the whole text, as no sequence gives more units than it has bytes: four bytes
    // become at most two units.
    out.reserve(out.size() + length);
    for (size_t i = 0; i < length;) {
        uint32_t c = 0;
        size_t n = Std::decodeUTF8(text, length, i, c);
        if (n == 0) {
            // An undecodable byte becomes the character of the same value, so a stray 0xE9 gives
            // U+00E9, and the loop still moves on.
            c = static_cast<unsigned char>(text[i]);
            n = 1;
        }
        i += n;
        if (c < 0x10000) {
            out += static_cast<XMLCh>(c);
        } else {
            out += static_cast<XMLCh>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<XMLCh>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
}

} // namespace Quor
