// Pieces the benchmarks share.
#pragma once
#include "engine/io/InputStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Bench {

// An engine input stream over bytes the caller keeps, so a decode in the timed loop copies
// nothing first; at the end a block read gives END_OF_STREAM, as a file stream does.
class BytesInput : public InputStream {
public:
    explicit BytesInput(const std::vector<uint8_t>& bytes) : bytes_(bytes) { markOpen(); }
    ~BytesInput() override { closeQuietly(); }
    int read() override { return pos_ < bytes_.size() ? bytes_[pos_++] : END_OF_STREAM; }
    size_t readBlock(void* buffer, size_t count) override {
        if (count > 0 && pos_ >= bytes_.size())
            return END_OF_STREAM;
        const size_t n = std::min(count, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

} // namespace Bench
