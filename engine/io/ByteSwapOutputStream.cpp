/*
 * Reverses each typed value in memory and hands it to the base class's write of the same type,
 * which forwards it to the inner stream.
 */
#include "engine/io/ByteSwapOutputStream.h"

#include "engine/io/ByteOrder.h"

using ByteOrder::reversed;

ByteSwapOutputStream::ByteSwapOutputStream(OutputStream* inner, bool owned)
    : FilterOutputStream(inner, owned) {}

ByteSwapOutputStream::~ByteSwapOutputStream() = default;

void ByteSwapOutputStream::doWriteInt16(int16_t value) {
    // 0x1234 goes down as 0x3412, which a stream writing the low byte first puts out as 12 34. The
    // base class is named in the call because a plain call would come back to this override.
    FilterOutputStream::doWriteInt16(reversed(value));
}
void ByteSwapOutputStream::doWriteUInt16(uint16_t value) {
    FilterOutputStream::doWriteUInt16(reversed(value));
}
void ByteSwapOutputStream::doWriteInt32(int32_t value) {
    FilterOutputStream::doWriteInt32(reversed(value));
}
void ByteSwapOutputStream::doWriteUInt32(uint32_t value) {
    FilterOutputStream::doWriteUInt32(reversed(value));
}
void ByteSwapOutputStream::doWriteLong(int32_t value) {
    FilterOutputStream::doWriteLong(reversed(value));
}
void ByteSwapOutputStream::doWriteULong(uint32_t value) {
    FilterOutputStream::doWriteULong(reversed(value));
}
void ByteSwapOutputStream::doWriteFloat(float value) {
    FilterOutputStream::doWriteFloat(reversed(value));
}
void ByteSwapOutputStream::doWriteDouble(double value) {
    FilterOutputStream::doWriteDouble(reversed(value));
}
