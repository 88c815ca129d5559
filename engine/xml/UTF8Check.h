// A document's bytes on their way to the XML library, checked as UTF-8. The library reports
// a byte that breaks UTF-8 where its decoder's block began (on the declaration's line,
// wherever the byte stands), so the check passes the document on only up to that byte and
// keeps its line and column. A document whose start marks another encoding (a UTF-16
// byte-order mark, a declaration that names one) goes through unchecked.
#pragma once
#include "engine/io/InputStream.h"

#include <string>

namespace Quor {

class UTF8Check : public InputStream {
public:
    // Reads from in, which it neither closes nor deletes.
    explicit UTF8Check(InputStream& in);
    ~UTF8Check() override;

    int read() override;
    size_t readBlock(void* buffer, size_t count) override;

    // Whether a byte broke the document's UTF-8; then its place (1-based, columns counted
    // in characters as the library counts them) and what it was.
    bool failed() const { return failed_; }
    unsigned long line() const { return line_; }
    unsigned long column() const { return column_ + 1; }
    // "invalid UTF-8 byte 0xFF", or "a UTF-8 sequence cut short by the end of the file".
    std::string describe() const;
    // Whether the library's error at that place comes before the broken byte, so that it,
    // not the byte, is the document's first fault.
    bool comesFirst(unsigned long line, unsigned long column) const;

private:
    void feed(const char* data, size_t length);
    bool declaresUTF8() const;

    InputStream& in_;
    std::string ready_; // checked bytes not handed on yet, from readOffset_
    size_t readOffset_ = 0;
    std::string carry_; // the start of a sequence that the next block completes
    std::string head_;  // the document's first bytes, which name its encoding
    bool checking_ = true;
    bool ended_ = false;
    bool failed_ = false;
    bool cutShort_ = false;
    unsigned char badByte_ = 0;
    bool started_ = false;
    bool afterCR_ = false;
    unsigned long line_ = 1;
    unsigned long column_ = 0;
};

} // namespace Quor
