// When a point moving on a line plus a circle first falls onto a plane.
#include "game/entities/physics/SinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using Vantor::Entities::SinePath;

namespace {

// Builds the distance a + b t + c cos(omega t) + s sin(omega t); setSinusoid takes the circle's
// three numbers together, while a and b are set directly.
SinePath path(float a, float b, float c, float s, float omega) {
    SinePath p;
    p.a = a;
    p.b = b;
    p.setSinusoid(c, s, omega);
    return p;
}

// The first falling zero found by walking the path in tiny steps, then bisecting: -1 when
// the distance never falls through zero in [0, tMax].
double scannedRoot(const SinePath& p, double tMax) {
    // Since t is a double, the sum is worked out in double precision, apart from the float value()
    // that the tests also check.
    auto f = [&](double t) {
        return p.a + p.b * t + p.c * std::cos(p.omega * t) + p.s * std::sin(p.omega * t);
    };
    const int steps = 200000;
    double t0 = 0.0, f0 = f(0.0);
    // A start exactly on the plane counts unless the distance is rising there: 1 - cos t has value
    // 0 and slope 0 at t = 0, so its root is 0.
    if (f0 == 0.0 && p.slope(0.0f) <= 0.0f)
        return 0.0;
    for (int i = 1; i <= steps; ++i) {
        double t1 = tMax * i / steps;
        const double f1 = f(t1);
        // A start below the plane must rise above it before a fall can count, so rising crossings
        // are passed over.
        if (f0 > 0.0 && f1 <= 0.0) {
            // The halving keeps f(t0) > 0 and f(t1) <= 0, so t1 closes in on the crossing from the
            // far side.
            for (int k = 0; k < 80; ++k) {
                const double m = 0.5 * (t0 + t1);
                (f(m) > 0.0 ? t0 : t1) = m;
            }
            return t1;
        }
        t0 = t1;
        f0 = f1;
    }
    return -1.0;
}

} // namespace

TEST(SinePath, FindsTheFirstFallingCrossingAndNothingElse) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        SinePath p;
        float tMax;
        float expected; // -1: no root
    };
    // Starting inside, -0.9 + 0.8 cos t - 0.6 sin t equals cos(t + 0.6435) - 0.9: it rises through
    // zero at 5.189 and falls at 6.0907, and only the latter is the answer.
    const Case cases[] = {
        {"still: no rate, no spin", path(0.5f, 0, 0.2f, 0, 0), 10, -1},
        {"a straight fall", path(0.5f, -2, 0.1f, 0, 0), 10, 0.3f},
        {"a straight fall that already passed", path(-0.5f, -2, 0, 0, 0), 10, -1},
        {"a straight rise from inside", path(-0.5f, 2, 0, 0, 0), 10, -1},
        {"a straight fall beyond the limit", path(0.5f, -2, 0, 0, 0), 0.2f, -1},
        {"no cosine part, but a spin", path(0.5f, 0, 0, -1, 2), 10, 0.2617994f},
        {"no rate, the root ahead", path(0.5f, 0, 1, 0, 1), 10, 2.0943951f},
        {"no rate, from inside, the root a turn later", path(-0.9f, 0, 0.8f, -0.6f, 1), 10,
         6.09071f},
        {"just inside, rising, then falling", path(-0.01f, -0.001f, 0, 0.5f, 10), 1, 0.31210f},
        {"never down to the plane", path(1, 0, 0.5f, 0, 3), 10, -1},
        {"touching the plane at a minimum", path(1, 0, -1, 0, 1), 10, 0},
        {"a crossing only where it rises", path(-0.2f, 1, 0, 0.01f, 5), 1, -1},
        {"a spin that is no number", path(0.5f, -1, 0.1f, 0.1f, nan), 10, -1},
        {"an endless spin", path(0.5f, -1, 0.1f, 0.1f, inf), 10, -1},
        {"a limit that is no number", path(0.5f, -1, 0, 0, 0), nan, -1},
        {"a negative limit", path(0.5f, -1, 0, 0, 0), -1, -1},
    };
    for (const Case& c : cases) {
        const float t = c.p.firstRoot(c.tMax);
        if (c.expected < 0) {
            EXPECT_EQ(t, -1.0f) << c.what;
            continue;
        }
        EXPECT_NEAR(t, c.expected, 2e-5f) << c.what;
        // Where the fall is steep this is the tighter check: at slope -5, as in the case just
        // inside, 1e-5 of distance allows only 2e-6 of time.
        EXPECT_NEAR(c.p.value(t), 0.0f, 1e-5f) << c.what;
    }
}

// Random paths of the sizes a throw makes: the answer is the scanned first falling zero,
// always within [0, tMax].
TEST(SinePath, AgreesWithAScanOverRandomPaths) {
    std::mt19937 random(27);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int roots = 0;
    for (int i = 0; i < 400; ++i) {
        // The spin runs from 0 to 20 and the limit from 0 to 1, so a scan step turns the circle by
        // at most 1e-4 rad.
        const SinePath p = path(0.3f * unit(random), 5.0f * unit(random), 0.25f * unit(random),
                                0.25f * unit(random), 10.0f + 10.0f * unit(random));
        const float tMax = 0.5f + 0.5f * unit(random);
        const float t = p.firstRoot(tMax);
        const double expected = scannedRoot(p, tMax);
        if (expected < 0) {
            EXPECT_EQ(t, -1.0f) << "case " << i;
            continue;
        }
        ++roots;
        EXPECT_GE(t, 0.0f) << "case " << i;
        EXPECT_LE(t, tMax) << "case " << i;
        EXPECT_NEAR(t, expected, 1e-4) << "case " << i;
    }
    // Keeps the test from passing on paths that nearly all have no root.
    EXPECT_GT(roots, 100);
}

TEST(SinePath, AHugeSpinEndsItsWalk) {
    // Up to t = 100 this spin makes about 1.6e10 turns, too many to visit singly, and neighbouring
    // floats near 100 lie thousands of radians apart; hence only the answer's range is checked.
    const SinePath p = path(0.5f, -0.1f, 0.01f, 0.01f, 1e9f);
    const float t = p.firstRoot(100.0f);
    EXPECT_TRUE(t == -1.0f || (t >= 0.0f && t <= 100.0f));
}
