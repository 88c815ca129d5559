// UTF-8, the encoding of every engine text: characters read one at a time from the bytes,
// and written back. Only well-formed sequences count (no overlong forms, no surrogates,
// nothing past U+10FFFF), so a text that passes here passes every other UTF-8 reader too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quor::Std {

constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The length (1 to 4) of the well-formed sequence that starts at text[at], with its code
// point; 0 when the bytes there start none within length.
size_t decodeUTF8(const char* text, size_t length, size_t at, uint32_t& codePoint);
// True when the bytes from text[at] to the end could still become a well-formed sequence
// with more bytes after them (a sequence cut short, not a wrong one).
bool isUTF8Prefix(const char* text, size_t length, size_t at);
// Appends the character's UTF-8 form; one without any (a surrogate, past U+10FFFF) is
// written as U+FFFD.
void appendUTF8(uint32_t codePoint, std::string& out);
// Where the last character before text[end] starts: a well-formed sequence goes whole, and
// a byte that belongs to none is a character of its own.
size_t previousCharacterStart(const std::string& text, size_t end);
// The character that starts at text[pos], pos moved past it; pos must lie inside the text. A
// byte that starts no well-formed sequence is one U+FFFD of its own, so a damaged text still
// lays out, one character a bad byte.
uint32_t nextCharacter(std::string_view text, size_t& pos);

} // namespace Quor::Std
