// Words separated by any of a set of delimiter characters, with an optional comment
// character that drops the rest of its line. No quoting, no escapes; a word may be as long
// as its reader allows (no limit unless one is set).
#pragma once
#include "engine/io/StreamTokenizer.h"

#include <string>

class SimpleStreamTokenizer : public StreamTokenizer {
public:
    // Comment skipping starts off.
    SimpleStreamTokenizer(InputStream* stream, bool owned, const std::string& delimiters);
    ~SimpleStreamTokenizer() override;

    bool nextToken(std::string& token) override;
    virtual const std::string& getDelimiters() const;
    virtual void setDelimiters(const std::string& delimiters);
    // Appends c unless it is already a delimiter.
    virtual void addDelimiter(char c);
    // Sets the comment character and switches comment skipping on, for good.
    virtual void setCommentChar(char c);
    // The longest word that nextToken gives: a longer one throws TOKEN_TOO_LONG at the byte
    // past the limit (what follows stays unread). 0, the start, is no limit.
    void setMaxTokenLength(size_t length) { maxTokenLength_ = length; }

    static constexpr const char* TOKEN_TOO_LONG = "A word is longer than its reader takes";

private:
    bool isDelimiter(int c) const;
    bool isComment(int c) const;
    // Drops bytes up to and including the next CR or LF, or to the end.
    void skipRestOfLine();

    std::string delimiters_;
    char commentChar_ = 0;
    bool commentOn_ = false;
    size_t maxTokenLength_ = 0;
};
