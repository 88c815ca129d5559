// Memory streams for the io tests: a source that records what it was asked for and a
// sink that records what it was given.
#pragma once
#include "engine/io/InputStream.h"
#include "engine/io/OutputStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace QuorTest {

// Gives its bytes; at the end its readBlock answers END_OF_STREAM like a file stream.
class MemoryInput : public InputStream {
public:
    explicit MemoryInput(std::vector<uint8_t> bytes, bool* deleted = nullptr)
        : bytes_(std::move(bytes)), deleted_(deleted) {
        markOpen();
    }
    ~MemoryInput() override {
        closeQuietly();
        if (deleted_)
            *deleted_ = true;
    }

    int read() override {
        ++byteReads;
        return pos_ < bytes_.size() ? bytes_[pos_++] : END_OF_STREAM;
    }
    size_t readBlock(void* buffer, size_t count) override {
        blockSizes.push_back(count);
        if (count > 0 && pos_ >= bytes_.size())
            return END_OF_STREAM;
        size_t n = std::min(count, bytes_.size() - pos_);
        if (n > 0)
            std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

    size_t remaining() const { return bytes_.size() - pos_; }

    std::vector<size_t> blockSizes;
    int byteReads = 0;
    int closes = 0;

protected:
    void doClose() override { ++closes; }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool* deleted_;
};

class MemoryOutput : public OutputStream {
public:
    explicit MemoryOutput(bool* deleted = nullptr) : deleted_(deleted) { markOpen(); }
    ~MemoryOutput() override {
        closeQuietly();
        if (deleted_)
            *deleted_ = true;
    }

    void flush() override {
        events.push_back(-1);
        ++flushes;
    }

    std::vector<uint8_t> bytes;
    // One entry per block written (its size) and -1 per flush, in order.
    std::vector<long> events;
    int flushes = 0;
    int closes = 0;

protected:
    void doWriteBlock(const void* data, size_t count) override {
        auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + count);
        events.push_back(static_cast<long>(count));
    }
    void doClose() override { ++closes; }

private:
    bool* deleted_;
};

inline std::vector<uint8_t> bytesOf(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

} // namespace QuorTest
