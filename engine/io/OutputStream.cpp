/*
 * Splits a write in two: the public form calls its doWrite hook, then afterWrite applies the flush
 * policy. By default the hooks end in doWriteBlock, the one a subclass must supply, with
 * multi-byte values passing through writeLittleEndian. A subclass can therefore replace a single
 * hook without touching the flushing.
 */
#include "engine/io/OutputStream.h"

#include "engine/io/ByteOrder.h"

OutputStream::~OutputStream() = default;

// Nothing is buffered at this level, so there is nothing to push out; a subclass that buffers
// overrides this.
void OutputStream::flush() {}

void OutputStream::setAutoFlush(bool on) {
    // Setting the value it already has does not flush.
    if (on == autoFlush_)
        return;
    autoFlush_ = on;
    if (on)
        flush();
}

// Not reached when the hook throws, so a failed write is not followed by a flush.
void OutputStream::afterWrite() {
    if (autoFlush_)
        flush();
}

template <typename T>
void OutputStream::writeLittleEndian(T value) {
    // The whole value goes out as one block: the int32_t 0x01020304 is written as 04 03 02 01.
    uint8_t b[sizeof(T)];
    ByteOrder::toLittleEndian(value, b);
    doWriteBlock(b, sizeof b);
}

void OutputStream::doWriteByte(uint8_t value) { doWriteBlock(&value, 1); }
// The cast keeps the bits: -1 goes out as 0xFF, which InputStream::readInt8 turns back into -1.
void OutputStream::doWriteInt8(int8_t value) { doWriteByte(static_cast<uint8_t>(value)); }
void OutputStream::doWriteUInt8(uint8_t value) { doWriteByte(value); }
void OutputStream::doWriteInt16(int16_t value) { writeLittleEndian(value); }
void OutputStream::doWriteUInt16(uint16_t value) { writeLittleEndian(value); }
void OutputStream::doWriteInt32(int32_t value) { writeLittleEndian(value); }
void OutputStream::doWriteUInt32(uint32_t value) { writeLittleEndian(value); }
void OutputStream::doWriteLong(int32_t value) { writeLittleEndian(value); }
void OutputStream::doWriteULong(uint32_t value) { writeLittleEndian(value); }
void OutputStream::doWriteFloat(float value) { writeLittleEndian(value); }
void OutputStream::doWriteDouble(double value) { writeLittleEndian(value); }

// The hooks call other hooks, not the public forms, so auto-flush runs once per value.
void OutputStream::writeByte(uint8_t value) {
    doWriteByte(value);
    afterWrite();
}
void OutputStream::writeBlock(const void* data, size_t count) {
    doWriteBlock(data, count);
    afterWrite();
}
void OutputStream::writeInt8(int8_t value) {
    doWriteInt8(value);
    afterWrite();
}
void OutputStream::writeUInt8(uint8_t value) {
    doWriteUInt8(value);
    afterWrite();
}
void OutputStream::writeInt16(int16_t value) {
    doWriteInt16(value);
    afterWrite();
}
void OutputStream::writeUInt16(uint16_t value) {
    doWriteUInt16(value);
    afterWrite();
}
void OutputStream::writeInt32(int32_t value) {
    doWriteInt32(value);
    afterWrite();
}
void OutputStream::writeUInt32(uint32_t value) {
    doWriteUInt32(value);
    afterWrite();
}
void OutputStream::writeLong(int32_t value) {
    doWriteLong(value);
    afterWrite();
}
void OutputStream::writeULong(uint32_t value) {
    doWriteULong(value);
    afterWrite();
}
void OutputStream::writeFloat(float value) {
    doWriteFloat(value);
    afterWrite();
}
void OutputStream::writeDouble(double value) {
    doWriteDouble(value);
    afterWrite();
}
