// A source of bytes, blocks and little-endian typed values.
#pragma once
#include "engine/io/IOException.h"
#include "engine/io/Stream.h"

#include <cstddef>
#include <cstdint>

class InputStream : public Stream {
public:
    ~InputStream() override;

    // The next byte (0 to 255), or END_OF_STREAM.
    virtual int read() = 0;
    // Bytes put into buffer, 0 to count (a file stream at its end gives END_OF_STREAM).
    virtual size_t readBlock(void* buffer, size_t count) = 0;

    // Each throws IOException when the stream can't give the whole value; the bytes
    // it did get are consumed.
    virtual int8_t readInt8();
    virtual uint8_t readUInt8();
    virtual int16_t readInt16();
    virtual uint16_t readUInt16();
    virtual int32_t readInt32();
    virtual uint32_t readUInt32();
    // The 32-bit "long" of the file formats.
    virtual int32_t readLong();
    virtual uint32_t readULong();
    virtual float readFloat();
    virtual double readDouble();

    // Reads and drops up to count bytes; returns how many were there.
    virtual size_t skip(size_t count);

protected:
    // Fills buffer with exactly count bytes through one readBlock, or throws IOException.
    void readExactly(void* buffer, size_t count);

private:
    template <typename T>
    T readLittleEndian();
};

// How many bytes a readBlock of asked bytes really gave: the end marker (or any
// answer above what was asked) counts as none.
inline size_t countBytesRead(size_t result, size_t asked) { return result > asked ? 0 : result; }
