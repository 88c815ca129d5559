// Reads typed values of 2, 4 and 8 bytes in big-endian order: the byte order of the
// stream below is reversed for each value. Bytes and blocks pass unchanged.
#pragma once
#include "engine/io/NarrowFilterInputStream.h"

class ByteSwapInputStream : public NarrowFilterInputStream {
public:
    ByteSwapInputStream(InputStream* inner, bool owned);
    ~ByteSwapInputStream() override;

    int16_t readInt16() override;
    uint16_t readUInt16() override;
    int32_t readInt32() override;
    uint32_t readUInt32() override;
    int32_t readLong() override;
    uint32_t readULong() override;
    float readFloat() override;
    double readDouble() override;

private:
    template <typename T>
    T readBigEndian();
};
