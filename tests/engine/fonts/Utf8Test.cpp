/*
 * Runs byte strings through decodeUtf8 one character at a time and compares the resulting code
 * points, with the weight on malformed input.
 */
#include "engine/fonts/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Fonts::decodeUtf8;

namespace {

std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> codes;
    // The loop has no step of its own: decodeUtf8 moves pos, and must move it by at least one byte
    // even on bad input, or the loop would never end.
    for (size_t pos = 0; pos < text.size();)
        codes.push_back(decodeUtf8(text, pos));
    return codes;
}

} // namespace

TEST(Utf8, EveryByteBelongsToOneCharacterAndBadOnesAreReplacementCharacters) {
    constexpr uint32_t R = 0xFFFD;
    // Bad sequences yield one R per byte, so the five bytes of the overlong forms give five,
    // whereas a properly encoded U+FFFD gives a single one.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"ASCII", "a-b", {'a', '-', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE6\xBC\xA2\xE2\x80\xAE", {0x6F22, 0x202E}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a stray continuation byte", "a\x80z", {'a', R, 'z'}},
        {"a lead byte cut short at the end", "a\xE2\x82", {'a', R, R}},
        {"a lead byte before ASCII", "\xC3(", {R, '('}},
        {"overlong forms", "\xC0\x80\xE0\x80\x80", {R, R, R, R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that lead nothing", "\xFE\xFF", {R, R}},
        {"the replacement character itself", "\xEF\xBF\xBD", {R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes), c.codes) << c.name;
}
