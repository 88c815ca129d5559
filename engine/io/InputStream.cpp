/*
 * Builds the typed reads and skip on two primitives that subclasses supply, read and readBlock. A
 * multi-byte value goes through readLittleEndian, which has readExactly fill a local array and
 * ByteOrder turn it into the value; single bytes go through read.
 */
#include "engine/io/InputStream.h"

#include "engine/io/ByteOrder.h"

InputStream::~InputStream() = default;

void InputStream::readExactly(void* buffer, size_t count) {
    // There is no second try for the rest: a short block counts as a failure, just as the end
    // marker does.
    if (readBlock(buffer, count) != count)
        throw IOException();
}

template <typename T>
T InputStream::readLittleEndian() {
    uint8_t b[sizeof(T)];
    readExactly(b, sizeof b);
    return ByteOrder::fromLittleEndian<T>(b);
}

// The cast keeps the bits, so byte 0xFF gives -1.
int8_t InputStream::readInt8() { return static_cast<int8_t>(InputStream::readUInt8()); }

uint8_t InputStream::readUInt8() {
    int c = read();
    if (c == END_OF_STREAM)
        throw IOException();
    return static_cast<uint8_t>(c);
}

int16_t InputStream::readInt16() { return readLittleEndian<int16_t>(); }
uint16_t InputStream::readUInt16() { return readLittleEndian<uint16_t>(); }
int32_t InputStream::readInt32() { return readLittleEndian<int32_t>(); }
uint32_t InputStream::readUInt32() { return readLittleEndian<uint32_t>(); }
int32_t InputStream::readLong() { return readLittleEndian<int32_t>(); }
uint32_t InputStream::readULong() { return readLittleEndian<uint32_t>(); }
float InputStream::readFloat() { return readLittleEndian<float>(); }
double InputStream::readDouble() { return readLittleEndian<double>(); }

size_t InputStream::skip(size_t count) {
    uint8_t scratch[64];
    size_t skipped = 0;
    while (skipped < count) {
        // A skip of 100 reads pieces of 64 and 36 bytes.
        size_t piece = count - skipped < sizeof scratch ? count - skipped : sizeof scratch;
        size_t got = countBytesRead(readBlock(scratch, piece), piece);
        skipped += got;
        // A short piece is taken as the end of the stream.
        if (got < piece)
            return skipped;
    }
    return count;
}
