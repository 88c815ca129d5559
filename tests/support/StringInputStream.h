// An engine input stream over bytes in memory; at its end a block read gives END_OF_STREAM,
// as a file stream does.
#pragma once
#include "engine/io/InputStream.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace QuorTest {

class StringInputStream : public InputStream {
public:
    explicit StringInputStream(std::string data) : data_(std::move(data)) { markOpen(); }
    StringInputStream(const void* data, size_t size)
        : StringInputStream(std::string(static_cast<const char*>(data), size)) {}
    ~StringInputStream() override { closeQuietly(); }
    int read() override {
        return position_ < data_.size() ? static_cast<unsigned char>(data_[position_++])
                                        : END_OF_STREAM;
    }
    size_t readBlock(void* buffer, size_t count) override {
        const size_t n = std::min(count, data_.size() - position_);
        if (n == 0 && count > 0)
            return END_OF_STREAM;
        std::memcpy(buffer, data_.data() + position_, n);
        position_ += n;
        return n;
    }
    size_t position() const { return position_; }

private:
    std::string data_;
    size_t position_ = 0;
};

} // namespace QuorTest
