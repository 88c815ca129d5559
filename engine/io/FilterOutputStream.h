// An output stream over another one: every write goes to the inner stream's public
// form of the same write, so the inner stream flushes after it when its own
// autoFlush is on.
#pragma once
#include "engine/io/OutputStream.h"

class FilterOutputStream : public OutputStream {
public:
    // Throws IOException for a null inner stream; owned: deleted with this stream.
    FilterOutputStream(OutputStream* inner, bool owned);
    ~FilterOutputStream() override;

    void flush() override;

protected:
    // Closes the inner stream, owned or not.
    void doClose() override;

    void doWriteByte(uint8_t value) override;
    void doWriteBlock(const void* data, size_t count) override;
    void doWriteInt8(int8_t value) override;
    void doWriteUInt8(uint8_t value) override;
    void doWriteInt16(int16_t value) override;
    void doWriteUInt16(uint16_t value) override;
    void doWriteInt32(int32_t value) override;
    void doWriteUInt32(uint32_t value) override;
    void doWriteLong(int32_t value) override;
    void doWriteULong(uint32_t value) override;
    void doWriteFloat(float value) override;
    void doWriteDouble(double value) override;

    OutputStream* inner() const { return inner_; }

private:
    OutputStream* inner_;
    bool owned_;
};
