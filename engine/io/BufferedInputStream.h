// Reads the stream below in blocks of its capacity, so that byte-by-byte and
// value-by-value reading asks the source for large blocks; a block read at least as
// large as the capacity goes straight to the source.
#pragma once
#include "engine/io/NarrowFilterInputStream.h"

#include <memory>

class BufferedInputStream : public NarrowFilterInputStream {
public:
    // A capacity of 0 could never read a byte: it throws IOException.
    BufferedInputStream(InputStream* inner, bool owned, size_t capacity);
    ~BufferedInputStream() override;

    int read() override;
    size_t readBlock(void* buffer, size_t count) override;

private:
    void refill();

    std::unique_ptr<uint8_t[]> buffer_;
    size_t capacity_;
    size_t fill_ = 0;
    size_t position_ = 0;
};
