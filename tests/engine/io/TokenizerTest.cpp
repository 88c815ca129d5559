/*
 * Checks how SimpleStreamTokenizer cuts a stream of bytes into words. Delimiters separate words
 * and are dropped, a comment runs from its character to the line end, and a word over the length
 * limit is refused with an exception. Text enters through source and words leave through
 * nextToken, which answers false when none is left. Over a LineIteratorInputStream that false
 * comes at each line end, and nextLine has to be called on the iterator before the same tokenizer
 * goes on.
 */
#include "engine/io/LineIteratorInputStream.h"
#include "engine/io/SimpleStreamTokenizer.h"
#include "tests/engine/io/StreamFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuorTest::MemoryInput;

namespace {

// The caller has to pass the stream on to an owner or delete it. The flag, if given, turns true
// when the stream is destroyed.
MemoryInput* source(const std::string& text, bool* deleted = nullptr) {
    return new MemoryInput(std::vector<uint8_t>(text.begin(), text.end()), deleted);
}

std::vector<std::string> allTokens(Tokenizer& t) {
    std::vector<std::string> out;
    for (std::string tok; t.nextToken(tok);)
        out.push_back(tok);
    return out;
}

} // namespace

TEST(Tokenizers, CutsWordsAtDelimitersAndComments) {
    struct Case {
        const char* what;
        std::string text;
        char comment; // 0: no comment character
        std::string delimiters;
        std::vector<std::string> tokens;
    };
    // The comment character ends a word without a delimiter before it, and still opens a comment
    // when it is a delimiter too. A lone CR ends a comment as LF does. Given delimiters replace
    // the default ones, so with ",;" the space stays inside "c d".
    const Case cases[] = {
        {"ini line", "  key = value\r\n", 0, DEFAULT_DELIMITERS, {"key", "=", "value"}},
        {"comment to line end", "P2 # any words\n3 4", '#', DEFAULT_DELIMITERS, {"P2", "3", "4"}},
        {"comment ends a token", "12#x\n34", '#', DEFAULT_DELIMITERS, {"12", "34"}},
        {"comment after CR", "a#b\rc", '#', DEFAULT_DELIMITERS, {"a", "c"}},
        {"comment char also a delimiter", "12#x\n34 #y z\n5", '#', " \r\n\t#", {"12", "34", "5"}},
        {"comment without a comment char", "a#b c", 0, DEFAULT_DELIMITERS, {"a#b", "c"}},
        {"token ends with the stream", "\tlast", 0, DEFAULT_DELIMITERS, {"last"}},
        {"comment to the end", "x #never ends", '#', DEFAULT_DELIMITERS, {"x"}},
        {"other delimiters", "a,b;;c d", 0, ",;", {"a", "b", "c d"}},
        {"high bytes are token bytes", "\xE9t\xE9 x", 0, DEFAULT_DELIMITERS, {"\xE9t\xE9", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleStreamTokenizer t(source(c.text), true, c.delimiters);
        if (c.comment)
            t.setCommentChar(c.comment);
        EXPECT_EQ(allTokens(t), c.tokens);
    }
}

// A word may be as long as the limit and no longer: past it the tokenizer stops reading, so
// an endless word can't grow without end. Comments are no words and have no limit.
TEST(Tokenizers, AWordLongerThanTheLimitIsRefused) {
    // With a limit of 4, "abcd" just fits, the 100 characters of the comment don't count, and
    // "abcde" fails at its fifth byte.
    SimpleStreamTokenizer t(source("abcd #" + std::string(100, 'c') + "\n abcde fgh"), true,
                            DEFAULT_DELIMITERS);
    t.setCommentChar('#');
    t.setMaxTokenLength(4);
    std::string token;
    ASSERT_TRUE(t.nextToken(token));
    EXPECT_EQ(token, "abcd");
    try {
        t.nextToken(token);
        ADD_FAILURE() << "a word of 5 bytes was given: " << token;
    } catch (const char* text) {
        EXPECT_STREQ(text, SimpleStreamTokenizer::TOKEN_TOO_LONG);
    }
    // The fifth byte went with the refused word, so the next word is "fgh" and not "e".
    ASSERT_TRUE(t.nextToken(token)); // what follows the limit is read on
    EXPECT_EQ(token, "fgh");
}

TEST(Tokenizers, NoTokenLeavesTheStringAlone) {
    for (const char* text : {"", " \r\n\t  ", "# only a comment", "  #c\n  #d"}) {
        SCOPED_TRACE(text);
        SimpleStreamTokenizer t(source(text), true, DEFAULT_DELIMITERS);
        t.setCommentChar('#');
        std::string token = "earlier";
        EXPECT_FALSE(t.nextToken(token));
        // The string keeps its old content when there is no word, so only the return value tells
        // whether one was found.
        EXPECT_EQ(token, "earlier");
    }
}

TEST(Tokenizers, StopsAtEachLineEndOfALineIterator) {
    // The tokenizer owns the iterator, but the pointer is kept because only the iterator can move
    // to the next line.
    auto* lines = new LineIteratorInputStream(source("key = 1\r\nnext=2\n\nlast"), true);
    SimpleStreamTokenizer t(lines, true, DEFAULT_DELIMITERS);
    EXPECT_EQ(allTokens(t), (std::vector<std::string>{"key", "=", "1"}));
    ASSERT_TRUE(lines->nextLine());
    // '=' is not a default delimiter: without spaces around it, "next=2" stays one word.
    EXPECT_EQ(allTokens(t), (std::vector<std::string>{"next=2"}));
    ASSERT_TRUE(lines->nextLine());
    // An empty line gives no words, just like the end of the text; only nextLine tells the two
    // apart.
    EXPECT_TRUE(allTokens(t).empty());
    ASSERT_TRUE(lines->nextLine());
    EXPECT_EQ(allTokens(t), (std::vector<std::string>{"last"}));
    EXPECT_FALSE(lines->nextLine());
}

TEST(Tokenizers, DelimiterSetAndOwnership) {
    bool deleted = false;
    MemoryInput* in = source("a-b", &deleted);
    {
        SimpleStreamTokenizer t(in, false, " ");
        t.addDelimiter('-');
        // Adding a delimiter that is already in the set doesn't enter it twice.
        t.addDelimiter(' ');
        EXPECT_EQ(t.getDelimiters(), " -");
        t.setDelimiters("x");
        EXPECT_EQ(t.getDelimiters(), "x");
    }
    EXPECT_FALSE(deleted);
    {
        // The first tokenizer read nothing and left the stream alive, so the second finds it at
        // its start and, as the owner, deletes it.
        SimpleStreamTokenizer t(in, true, "-");
        EXPECT_EQ(allTokens(t), (std::vector<std::string>{"a", "b"}));
    }
    EXPECT_TRUE(deleted);
    EXPECT_THROW(SimpleStreamTokenizer(nullptr, true, DEFAULT_DELIMITERS), IOException);
}
