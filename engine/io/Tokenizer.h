// Cuts input into words.
#pragma once
#include <string>

// The system's usual word separators: blank, CR, LF and tab.
inline constexpr const char DEFAULT_DELIMITERS[] = " \r\n\t";

class Tokenizer {
public:
    virtual ~Tokenizer();
    // True with the next word in token; false, with token untouched, when the input
    // ends before a word starts.
    virtual bool nextToken(std::string& token) = 0;

protected:
    Tokenizer() = default;
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;
};
