/*
 * Keeps at most one byte in heldByte_, valid while held_ is true. peek and unread fill it; read
 * and readBlock give it out before turning to the inner stream.
 */
#include "engine/io/PeekByteInputStream.h"

PeekByteInputStream::PeekByteInputStream(InputStream* inner, bool owned)
    : NarrowFilterInputStream(inner, owned) {}

PeekByteInputStream::~PeekByteInputStream() = default;

int PeekByteInputStream::peek() {
    if (held_)
        return heldByte_;
    // Through this stream's own read, so a line-limited reader peeks within its line.
    int c = read();
    // The end is not held, so the next peek asks again.
    if (c != END_OF_STREAM) {
        held_ = true;
        heldByte_ = static_cast<uint8_t>(c);
    }
    return c;
}

void PeekByteInputStream::unread(uint8_t byte) {
    if (held_)
        throw IOException();
    held_ = true;
    heldByte_ = byte;
}

int PeekByteInputStream::read() {
    if (held_) {
        held_ = false;
        return heldByte_;
    }
    return inner()->read();
}

size_t PeekByteInputStream::readBlock(void* buffer, size_t count) {
    // Returning here leaves a held byte in place.
    if (count == 0)
        return 0;
    if (!held_)
        return inner()->readBlock(buffer, count);
    auto* out = static_cast<uint8_t*>(buffer);
    out[0] = heldByte_;
    held_ = false;
    // With a byte held and count 4, the inner stream is asked for 3: if it gives 2 the result is
    // 3, and at its end the result is 1.
    return 1 + countBytesRead(inner()->readBlock(out + 1, count - 1), count - 1);
}
