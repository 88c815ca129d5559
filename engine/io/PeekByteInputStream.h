// One byte of look-ahead and push-back over another stream.
#pragma once
#include "engine/io/NarrowFilterInputStream.h"

class PeekByteInputStream : public NarrowFilterInputStream {
public:
    PeekByteInputStream(InputStream* inner, bool owned);
    ~PeekByteInputStream() override;

    int read() override;
    size_t readBlock(void* buffer, size_t count) override;

    // The byte that read will give next (or END_OF_STREAM), without taking it.
    virtual int peek();
    // Pushes one byte back; throws IOException when one is already held.
    virtual void unread(uint8_t byte);

private:
    bool held_ = false;
    uint8_t heldByte_ = 0;
};
