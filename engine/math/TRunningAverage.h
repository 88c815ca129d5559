// The average of every sample since the last reset.
#pragma once
#include "engine/math/TSampler.h"

#include <cstdint>

// Stores only a sum and a count, so a sample costs no storage and getAverage divides afresh on
// each call. With no samples it returns T{} instead of dividing by zero.
template <class T, class R>
class TRunningAverage : public TSampler<T, R> {
public:
    explicit TRunningAverage(const char* name, bool report = false)
        : TSampler<T, R>(name, report) {}
    explicit TRunningAverage(bool report = false) : TSampler<T, R>(report) {}
    // Reports here because getAverage is virtual and needs count_ and sum_, which are gone once
    // the base destructor runs.
    ~TRunningAverage() override { this->reportAverage(); }

    void reset() override {
        count_ = 0;
        sum_ = T{};
    }

    void addSample(T value) override {
        sum_ += value;
        ++count_;
    }

    T getAverage() const override { return count_ ? this->divide(sum_, count_) : T{}; }

private:
    uint32_t count_ = 0;
    T sum_{};
};
