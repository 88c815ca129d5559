// Tolerant comparisons and seeded random inputs shared by the math suites.
#pragma once
#include "engine/math/TMatrixMN.h"
#include "engine/math/TVectorN.h"

#include <gtest/gtest.h>

#include <random>

namespace QuorTest {

// An absolute bound for each element, not a relative one, so callers with larger coordinates pass
// a wider value.
constexpr float TOLERANCE = 1e-5f;

template <int N>
::testing::AssertionResult near(const TVectorN<N, float>& a, const TVectorN<N, float>& b,
                                float tolerance = TOLERANCE) {
    // The comparison is a negated <= so that a NaN, for which <= is false, counts as a mismatch.
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}

template <int M, int N>
::testing::AssertionResult near(const Quor::TMatrixMN<M, N, float>& a,
                                const Quor::TMatrixMN<M, N, float>& b,
                                float tolerance = TOLERANCE) {
    // Walks the flat storage, which runs column by column, so a reported element 10 of a 3x4
    // matrix is row 1, column 3.
    for (int i = 0; i < M * N; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// A fixed-seed source so every run sees the same "random" cases.
struct Inputs {
    std::mt19937 engine{12345u};
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(engine);
    }
    Quor::Vector3f vector(float range) {
        return Quor::Vector3f(uniform(-range, range), uniform(-range, range),
                              uniform(-range, range));
    }
    // A unit axis, never near zero length.
    Quor::Vector3f axis() {
        for (;;) {
            Quor::Vector3f v = vector(1.0f);
            // Vectors of length 0.1 or less (0.01 squared) are drawn again, since normalizing them
            // would divide by almost zero.
            if (v.lengthSquared() > 0.01f) {
                v.normalize();
                return v;
            }
        }
    }
};

} // namespace QuorTest
