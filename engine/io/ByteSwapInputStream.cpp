/*
 * Gets each typed value by reading its bytes, turning them round and decoding them as
 * little-endian, which makes the result independent of the host's byte order.
 */
#include "engine/io/ByteSwapInputStream.h"

#include "engine/io/ByteOrder.h"

ByteSwapInputStream::ByteSwapInputStream(InputStream* inner, bool owned)
    : NarrowFilterInputStream(inner, owned) {}

ByteSwapInputStream::~ByteSwapInputStream() = default;

template <typename T>
T ByteSwapInputStream::readBigEndian() {
    uint8_t b[sizeof(T)];
    readExactly(b, sizeof b);
    uint8_t r[sizeof(T)];
    // Bytes 12 34 become 34 12, which fromLittleEndian turns into 0x1234.
    for (size_t i = 0; i < sizeof b; ++i)
        r[i] = b[sizeof b - 1 - i];
    return ByteOrder::fromLittleEndian<T>(r);
}

int16_t ByteSwapInputStream::readInt16() { return readBigEndian<int16_t>(); }
uint16_t ByteSwapInputStream::readUInt16() { return readBigEndian<uint16_t>(); }
int32_t ByteSwapInputStream::readInt32() { return readBigEndian<int32_t>(); }
uint32_t ByteSwapInputStream::readUInt32() { return readBigEndian<uint32_t>(); }
// A long is 4 bytes in the stream, read just like an Int32, whatever the width of the host's long.
int32_t ByteSwapInputStream::readLong() { return readBigEndian<int32_t>(); }
uint32_t ByteSwapInputStream::readULong() { return readBigEndian<uint32_t>(); }
float ByteSwapInputStream::readFloat() { return readBigEndian<float>(); }
double ByteSwapInputStream::readDouble() { return readBigEndian<double>(); }
