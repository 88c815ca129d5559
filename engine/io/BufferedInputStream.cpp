/*
 * Serves reads from a buffer in which the bytes from position_ up to fill_ are still to be handed
 * out, and refills it only once those are used up.
 */
#include "engine/io/BufferedInputStream.h"

#include <algorithm>
#include <cstring>

namespace {
size_t nonZero(size_t capacity) {
    if (capacity == 0)
        throw IOException();
    return capacity;
}
} // namespace

BufferedInputStream::BufferedInputStream(InputStream* inner, bool owned, size_t capacity)
    : NarrowFilterInputStream(inner, owned), buffer_(new uint8_t[nonZero(capacity)]),
      capacity_(capacity) {}

BufferedInputStream::~BufferedInputStream() = default;

void BufferedInputStream::refill() {
    // Emptied before the read, so a read that throws leaves no old bytes to be served again.
    fill_ = 0;
    position_ = 0;
    fill_ = countBytesRead(inner()->readBlock(buffer_.get(), capacity_), capacity_);
}

int BufferedInputStream::read() {
    if (position_ < fill_)
        return buffer_[position_++];
    refill();
    if (fill_ == 0)
        return END_OF_STREAM;
    position_ = 1;
    return buffer_[0];
}

size_t BufferedInputStream::readBlock(void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t k = std::min(count, fill_ - position_);
    if (k > 0)
        std::memcpy(out, buffer_.get() + position_, k);
    position_ += k;
    if (k == count)
        return count;
    size_t rest = count - k;
    // With a capacity of 8 and 3 bytes buffered, a request for 20 copies 3 and reads 17 straight
    // into the caller's memory. A request for 9 refills instead, copies 6 and can keep 2.
    if (rest >= capacity_) {
        fill_ = 0;
        position_ = 0;
        return k + countBytesRead(inner()->readBlock(out + k, rest), rest);
    }
    refill();
    size_t n = std::min(rest, fill_);
    if (n > 0)
        std::memcpy(out + k, buffer_.get(), n);
    position_ = n;
    return k + n;
}
