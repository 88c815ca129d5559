// The average of the last N samples (a moving window), kept as a running sum over a ring.
#pragma once
#include "engine/math/TSampler.h"

#include <cstdint>
#include <vector>

template <class T, class R>
class TCircularAverage : public TSampler<T, R> {
public:
    // A window of no samples could hold nothing; it counts as a window of one.
    TCircularAverage(const char* name, uint32_t size, bool report = false)
        : TSampler<T, R>(name, report), ring_(size ? size : 1) {}
    explicit TCircularAverage(uint32_t size, bool report = false)
        : TSampler<T, R>(report), ring_(size ? size : 1) {}
    ~TCircularAverage() override { this->reportAverage(); }

    // The old samples stay in the ring but are overwritten before they are read again.
    void reset() override {
        sum_ = T{};
        index_ = 0;
        wrapped_ = false;
    }

    void addSample(T value) override {
        if (index_ == ring_.size()) {
            index_ = 0;
            wrapped_ = true;
        }
        if (wrapped_)
            sum_ -= ring_[index_];
        sum_ += value;
        ring_[index_] = value;
        ++index_;
    }

    T getAverage() const override {
        if (index_ == 0 && !wrapped_)
            return T{};
        return this->divide(sum_, wrapped_ ? ring_.size() : index_);
    }

private:
    std::vector<T> ring_;
    T sum_{};
    uint32_t index_ = 0;
    bool wrapped_ = false;
};
