// A source of 4-vectors, one per call (the particle emitters draw colours from one).
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor {

class Vector4fGenerator {
public:
    virtual ~Vector4fGenerator() = default;
    virtual void next(Vector4f& out) = 0;
};

// Always the same vector.
class ConstantVector4f : public Vector4fGenerator {
public:
    explicit ConstantVector4f(const Vector4f& value) : value_(value) {}
    void next(Vector4f& out) override { out = value_; }

private:
    Vector4f value_;
};

} // namespace Quor
