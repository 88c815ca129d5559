/*
 * ASCII-only case folding, comparison and character tests, done byte by byte without the C locale.
 * Both comparisons pass their text with its length to one shared routine, so they order strings
 * alike.
 */
#include "engine/std/StringUtils.h"

#include <cstring>

namespace Quor::Std {

namespace {

unsigned char upper(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

int compareBytes(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB) {
    const std::size_t common = lengthA < lengthB ? lengthA : lengthB;
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        // Folding is to upper case, which decides where the signs between Z and a fall: "_" (95)
        // against "a" (folded to 65) gives 1.
        const unsigned char ua = upper(a[i]);
        const unsigned char ub = upper(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (lengthA == lengthB)
        return 0;
    return lengthA < lengthB ? -1 : 1;
}

} // namespace

std::string& toLower(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int compareIgnoreCase(const std::string& a, const std::string& b) {
    return compareBytes(a.data(), a.size(), b.data(), b.size());
}

int compareIgnoreCase(const char* a, const char* b) {
    return compareBytes(a, std::strlen(a), b, std::strlen(b));
}

// strchr also finds the terminating NUL, so NUL is ruled out first.
bool isCharIn(char c, const char* text) { return c != '\0' && std::strchr(text, c) != nullptr; }

bool isWhitespace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

bool isWhitespaceOrEnd(char c) { return c == '\0' || isWhitespace(c); }

} // namespace Quor::Std
