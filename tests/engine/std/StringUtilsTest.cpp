/*
 * Checks string helpers that work on single bytes with ASCII-only case rules. The comparison must
 * return exactly -1, 0 or 1 and take the full length of a std::string into account, embedded NUL
 * characters included.
 */
#include "engine/std/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quor::Std;

TEST(StringUtils, CompareIgnoreCase) {
    struct Case {
        std::string a, b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"b", "A", 1},
        {"", "", 0},
        {"Levels/QZRed.3ds", "levels/qzred.3DS", 0},
        {"a_", "A^", 1},     // '_' is above '^' once both are upper case
        {"\xE9", "\xC9", 1}, // bytes above 127 have no case and count unsigned
        {std::string("a\0b", 3), std::string("A\0B", 3), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a + " / " + k.b);
        EXPECT_EQ(compareIgnoreCase(k.a, k.b), k.expected);
        // Swapping the arguments must flip the sign exactly, so a result such as 32 or -32 would
        // fail.
        EXPECT_EQ(compareIgnoreCase(k.b, k.a), -k.expected);
    }
    EXPECT_EQ(compareIgnoreCase("abc", "ABD"), -1);
}

TEST(StringUtils, ToLowerChangesOnlyAsciiLetters) {
    std::string name = "Level1.BMP";
    EXPECT_EQ(toLower(name), "level1.bmp");
    // '[' and '@' directly follow 'Z' and precede 'A', so a range check off by one would change
    // them.
    std::string other = "\xC9[Z]@";
    EXPECT_EQ(toLower(other), "\xC9[z]@");
}

TEST(StringUtils, CharacterTests) {
    EXPECT_TRUE(isCharIn(',', "a,b"));
    EXPECT_FALSE(isCharIn('x', "a,b"));
    // The terminating NUL does not count as a member, unlike with strchr, which would find it.
    EXPECT_FALSE(isCharIn('\0', "a,b"));
    for (char c : {' ', '\r', '\n', '\t'}) {
        EXPECT_TRUE(isWhitespace(c));
        EXPECT_TRUE(isWhitespaceOrEnd(c));
    }
    EXPECT_FALSE(isWhitespace('\0'));
    EXPECT_TRUE(isWhitespaceOrEnd('\0'));
    EXPECT_FALSE(isWhitespace('\v'));
    EXPECT_FALSE(isWhitespaceOrEnd('x'));
}
