// Small string helpers. Case handling is plain ASCII, whatever the locale: file names and
// keys compare the same on every machine.
#pragma once
#include <string>

namespace Quor::Std {

// Turns A to Z into a to z in place; every other byte stays as it is.
std::string& toLower(std::string& text);

// -1, 0 or 1. At the first position where the bytes differ also in upper case, the
// smaller upper-case byte (taken unsigned) is the smaller string; when one string ends
// first, the shorter is the smaller.
int compareIgnoreCase(const std::string& a, const std::string& b);
int compareIgnoreCase(const char* a, const char* b);

// True when the character is one of the string's characters (never for NUL).
bool isCharIn(char c, const char* text);
// One of " \r\n\t".
bool isWhitespace(char c);
// NUL or one of " \r\n\t".
bool isWhitespaceOrEnd(char c);

} // namespace Quor::Std
