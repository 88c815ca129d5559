// A float generator that always gives the same value.
#pragma once
#include "engine/math/FloatGenerator.h"

namespace Quor {

class ConstantFloat : public FloatGenerator {
public:
    explicit ConstantFloat(float value) : value_(value) {}
    float next() override { return value_; }

private:
    float value_;
};

} // namespace Quor
