// A sink for bytes, blocks and little-endian typed values. Callers use the public
// write forms; each runs its virtual doWrite and then flushes when autoFlush is on.
#pragma once
#include "engine/io/IOException.h"
#include "engine/io/Stream.h"

#include <cstddef>
#include <cstdint>

class OutputStream : public Stream {
public:
    ~OutputStream() override;

    virtual void flush();

    void writeByte(uint8_t value);
    void writeBlock(const void* data, size_t count);
    void writeInt8(int8_t value);
    void writeUInt8(uint8_t value);
    void writeInt16(int16_t value);
    void writeUInt16(uint16_t value);
    void writeInt32(int32_t value);
    void writeUInt32(uint32_t value);
    // The 32-bit "long" of the file formats.
    void writeLong(int32_t value);
    void writeULong(uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);

    // Switching it on flushes at once.
    void setAutoFlush(bool on);
    bool isAutoFlush() const { return autoFlush_; }

protected:
    virtual void doWriteByte(uint8_t value);
    virtual void doWriteBlock(const void* data, size_t count) = 0;
    virtual void doWriteInt8(int8_t value);
    virtual void doWriteUInt8(uint8_t value);
    virtual void doWriteInt16(int16_t value);
    virtual void doWriteUInt16(uint16_t value);
    virtual void doWriteInt32(int32_t value);
    virtual void doWriteUInt32(uint32_t value);
    virtual void doWriteLong(int32_t value);
    virtual void doWriteULong(uint32_t value);
    virtual void doWriteFloat(float value);
    virtual void doWriteDouble(double value);

private:
    template <typename T>
    void writeLittleEndian(T value);
    void afterWrite();

    bool autoFlush_ = false;
};
