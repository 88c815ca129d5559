/*
 * Holds the UTF-8 helpers to exact bytes: a strict decoder, its check for unfinished input, the
 * encoder that reverses it, a step back to the previous character and a walk forward over text
 * with bad bytes. The first test sends one table through decoding, the prefix check and encoding,
 * so the three must agree on what is well formed. The other two mix whole characters with stray
 * bytes, where a stray byte counts as a character of its own.
 */
#include "engine/std/UTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quor::Std;

TEST(UTF8, OnlyWellFormedSequencesAreCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t length; // of the sequence at 0; 0 when there is none
        uint32_t codePoint;
        // ED A0 is no prefix although it lacks a third byte: after ED only 80 to 9F may follow, so
        // no further byte could complete it.
        bool prefix; // could still grow into one
    };
    const Case cases[] = {
        {"ASCII", "A", 1, 'A', false},
        {"two bytes", "\xC3\xA9", 2, 0xE9, false},
        {"three bytes", "\xE6\xBC\xA2", 3, 0x6F22, false},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600, false},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, false},
        {"cut short", "\xE6\xBC", 0, 0, true},
        {"a lead alone", "\xF0", 0, 0, true},
        {"a continuation byte alone", "\xA9", 0, 0, false},
        {"overlong", "\xC0\xAF", 0, 0, false},
        {"overlong in three", "\xE0\x80\xAF", 0, 0, false},
        {"a surrogate", "\xED\xA0\x80", 0, 0, false},
        {"a surrogate cut short", "\xED\xA0", 0, 0, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0, false},
        {"no lead", "\xFF", 0, 0, false},
        {"ASCII where a continuation belongs",
         "\xC3"
         "A",
         0, 0, false},
    };
    for (const Case& c : cases) {
        uint32_t codePoint = 0;
        EXPECT_EQ(decodeUTF8(c.bytes.data(), c.bytes.size(), 0, codePoint), c.length) << c.what;
        EXPECT_EQ(isUTF8Prefix(c.bytes.data(), c.bytes.size(), 0), c.prefix) << c.what;
        // Length 0 is the decoder's refusal, so the code point matters only for a real length. For
        // E6 BC A2 it is 0x6000 + 0xF00 + 0x22 = 0x6F22.
        if (c.length) {
            EXPECT_EQ(codePoint, c.codePoint) << c.what;
            std::string written;
            appendUTF8(c.codePoint, written);
            EXPECT_EQ(written, c.bytes) << c.what;
        }
    }
    // Neither number has an encoding, so each call appends U+FFFD as EF BF BD and two calls leave
    // six bytes.
    std::string none;
    appendUTF8(0xD800, none);
    appendUTF8(0x110000, none);
    EXPECT_EQ(none, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(UTF8, StepsBackOverWholeCharacters) {
    // The characters start at 0, 1, 3, 6, 10, 11 and 12. From 11 the step must stop at the stray
    // A9 at 10 and not join it to the emoji, which is already complete; from 0 it stays at 0.
    const std::string text = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80\xA9z\xC3";
    // Each end, and where the character before it starts.
    const std::pair<size_t, size_t> steps[] = {{13, 12}, {12, 11}, {11, 10}, {10, 6},
                                               {6, 3},   {3, 1},   {1, 0},   {0, 0}};
    for (const auto& [end, start] : steps)
        EXPECT_EQ(previousCharacterStart(text, end), start) << end;
}

namespace {

std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> codes;
    // nextCharacter advances pos itself, so the loop ends only because each call consumes at least
    // one byte.
    for (size_t pos = 0; pos < text.size();)
        codes.push_back(nextCharacter(text, pos));
    return codes;
}

} // namespace

TEST(UTF8, EveryByteBelongsToOneCharacterAndBadOnesAreReplacementCharacters) {
    // Malformed input gives one R per byte, not one per sequence: E2 82 at the end gives two. C3
    // before a parenthesis gives one and leaves the parenthesis to be read as itself.
    constexpr uint32_t R = 0xFFFD;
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
