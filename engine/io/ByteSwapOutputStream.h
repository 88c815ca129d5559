// Writes typed values of 2, 4 and 8 bytes in big-endian order: each value's bytes
// are reversed before it goes to the stream below. Bytes and blocks pass unchanged.
#pragma once
#include "engine/io/FilterOutputStream.h"

class ByteSwapOutputStream : public FilterOutputStream {
public:
    ByteSwapOutputStream(OutputStream* inner, bool owned);
    ~ByteSwapOutputStream() override;

protected:
    void doWriteInt16(int16_t value) override;
    void doWriteUInt16(uint16_t value) override;
    void doWriteInt32(int32_t value) override;
    void doWriteUInt32(uint32_t value) override;
    void doWriteLong(int32_t value) override;
    void doWriteULong(uint32_t value) override;
    void doWriteFloat(float value) override;
    void doWriteDouble(double value) override;
};
