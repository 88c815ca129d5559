// Reads one line at a time: read ends at the line's end (LF, CR LF or a lone CR),
// so that a tokenizer over it stops there, and nextLine moves on to the next line.
#pragma once
#include "engine/io/PeekByteInputStream.h"

class LineIteratorInputStream : public PeekByteInputStream {
public:
    LineIteratorInputStream(InputStream* inner, bool owned);
    ~LineIteratorInputStream() override;

    // The next byte of the current line, or END_OF_STREAM at its end.
    int read() override;
    int peek() override;

    // Skips the rest of the current line; false when no line follows it.
    virtual bool nextLine();
    // Copies the rest of the current line, at most capacity - 1 bytes, NUL-terminated;
    // does not move to the next line.
    virtual void readLine(char* buffer, size_t capacity);

private:
    // The next raw byte, the pushed-back one first.
    int rawRead() { return PeekByteInputStream::read(); }

    bool atLineEnd_ = false;
};
