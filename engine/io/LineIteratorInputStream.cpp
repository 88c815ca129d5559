/*
 * Presents a stream as a series of lines. read hands out bytes until a line end, which it pushes
 * back and remembers in atLineEnd_; nextLine consumes that line end and clears the flag, so a
 * caller alternates the two until nextLine gives false.
 */
#include "engine/io/LineIteratorInputStream.h"

namespace {
constexpr int CR = 13;
constexpr int LF = 10;
} // namespace

LineIteratorInputStream::LineIteratorInputStream(InputStream* inner, bool owned)
    : PeekByteInputStream(inner, owned) {}

LineIteratorInputStream::~LineIteratorInputStream() = default;

int LineIteratorInputStream::read() {
    if (atLineEnd_)
        return END_OF_STREAM;
    int c = rawRead();
    if (c == END_OF_STREAM) {
        atLineEnd_ = true;
        return END_OF_STREAM;
    }
    if (c == CR || c == LF) {
        // Left for nextLine, which tells CR LF from a lone CR.
        unread(static_cast<uint8_t>(c));
        atLineEnd_ = true;
        return END_OF_STREAM;
    }
    return c;
}

int LineIteratorInputStream::peek() {
    if (atLineEnd_)
        return END_OF_STREAM;
    return PeekByteInputStream::peek();
}

bool LineIteratorInputStream::nextLine() {
    bool afterCR = false;
    for (;;) {
        int c = rawRead();
        // A CR as the very last byte still ends a line, so the result is true, as it is for a
        // final LF.
        if (c == END_OF_STREAM)
            return afterCR;
        if (c == LF) {
            atLineEnd_ = false;
            return true;
        }
        // In "a\rb" the b read after the CR belongs to the next line, so it is put back.
        if (afterCR) {
            unread(static_cast<uint8_t>(c));
            atLineEnd_ = false;
            return true;
        }
        if (c == CR)
            afterCR = true;
    }
}

void LineIteratorInputStream::readLine(char* buffer, size_t capacity) {
    if (capacity == 0)
        return;
    size_t n = 0;
    // One byte is kept for the NUL: a capacity of 4 copies up to 3 bytes.
    while (n + 1 < capacity) {
        int c = read();
        if (c == END_OF_STREAM)
            break;
        buffer[n++] = static_cast<char>(c);
    }
    buffer[n] = '\0';
}
