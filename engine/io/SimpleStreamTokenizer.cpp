/*
 * Cuts a byte stream into words, one byte at a time with no look-ahead. nextToken first skips
 * delimiters and comments, then collects bytes until a delimiter, a comment or the end of the
 * stream. The byte that ends a word is consumed, so the next call starts behind it.
 */
#include "engine/io/SimpleStreamTokenizer.h"

SimpleStreamTokenizer::SimpleStreamTokenizer(InputStream* stream, bool owned,
                                             const std::string& delimiters)
    : StreamTokenizer(stream, owned), delimiters_(delimiters) {}

SimpleStreamTokenizer::~SimpleStreamTokenizer() = default;

const std::string& SimpleStreamTokenizer::getDelimiters() const { return delimiters_; }

void SimpleStreamTokenizer::setDelimiters(const std::string& delimiters) {
    delimiters_ = delimiters;
}

void SimpleStreamTokenizer::addDelimiter(char c) {
    if (delimiters_.find(c) == std::string::npos)
        delimiters_ += c;
}

void SimpleStreamTokenizer::setCommentChar(char c) {
    commentChar_ = c;
    commentOn_ = true;
}

bool SimpleStreamTokenizer::isDelimiter(int c) const {
    return delimiters_.find(static_cast<char>(c)) != std::string::npos;
}

bool SimpleStreamTokenizer::isComment(int c) const {
    // The cast matters where char is signed: a comment character of 0xE9 is stored as -23 and
    // becomes 233 again, to match a byte read as 233.
    return commentOn_ && c == static_cast<unsigned char>(commentChar_);
}

void SimpleStreamTokenizer::skipRestOfLine() {
    for (;;) {
        int c = stream().read();
        // Of a CR LF pair only the CR is dropped here; the LF is read next and starts a word
        // unless it is a delimiter.
        if (c == END_OF_STREAM || c == '\r' || c == '\n')
            return;
    }
}

bool SimpleStreamTokenizer::nextToken(std::string& token) {
    int c = stream().read();
    if (c == END_OF_STREAM)
        return false;
    // The comment test comes first, so a comment character that is also a delimiter
    // still starts a comment.
    while (isComment(c) || isDelimiter(c)) {
        if (isComment(c))
            skipRestOfLine();
        c = stream().read();
        if (c == END_OF_STREAM)
            return false;
    }
    token.clear();
    token += static_cast<char>(c);
    for (;;) {
        c = stream().read();
        if (c == END_OF_STREAM)
            return true;
        // A comment also ends a word: with '#' set, "ab#cd" gives "ab".
        if (isComment(c)) {
            skipRestOfLine();
            return true;
        }
        if (isDelimiter(c))
            return true;
        // Tested after the terminators, so a word of exactly the limit passes: with 3, "abc" is
        // returned and "abcd" throws at the 'd'.
        if (maxTokenLength_ != 0 && token.size() >= maxTokenLength_)
            throw TOKEN_TOO_LONG;
        token += static_cast<char>(c);
    }
}
