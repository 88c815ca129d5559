/*
 * Lets an emitter fill a particle system in one animation step and judges the burst by its
 * geometry: distance from the axis, speed, elevation and azimuth. The emit() helper does the setup
 * and the step, and the tests read the finished particles from what it returns. Only v.z sets the
 * speed, with a jitter of a tenth either way, while the horizontal part of the velocity tilts the
 * ring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/FrameClock.h"
#include "engine/effects/CircleEmitter.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/particles/ParticleFixture.h"
#include "tests/support/FakeClock.h"

using Quor::Vector3f;
using Quor::Effects::CircleEmitter;
using Quor::Particles::Particle;
using Quor::Particles::ParticleSystem;

namespace {

constexpr float DEG = 3.14159265f / 180.0f;

// The emitter is handed to the system; this second pointer lets a test query it after the burst.
struct Emitted {
    QuorTest::LocalSystem system;
    CircleEmitter* emitter;
};

// A system whose emitter has run once.
std::unique_ptr<Emitted> emit(const Vector3f& velocity, uint32_t count = 100) {
    QuorTest::FakeClock fake;
    Quor::FrameClock clock;
    auto out = std::make_unique<Emitted>();
    out->emitter = new CircleEmitter(count, 0.025f, 0.7853982f, velocity);
    out->system.setEmitter(out->emitter);
    out->system.animate(clock);
    return out;
}

float speed(const Particle& p) {
    return std::sqrt(p.velocity[0] * p.velocity[0] + p.velocity[1] * p.velocity[1] +
                     p.velocity[2] * p.velocity[2]);
}

// In radians, 0 for level flight. The horizontal length is never negative, so the result stays
// between -90 and 90 degrees.
float elevation(const Particle& p) {
    return std::atan2(p.velocity[2], std::hypot(p.velocity[0], p.velocity[1]));
}

} // namespace

TEST(CircleEmitter, TheDefaultBurstLeavesTheRingEvenlyAt45Degrees) {
    // A fixed seed makes the jitter repeatable, so the comparison of two speeds at the end cannot
    // fail by chance.
    Quor::srand(7);
    auto e = emit(Vector3f(0.0f, 0.0f, 2.0f));
    ASSERT_EQ(e->system.getParticleCount(), 100u);
    const auto& particles = e->system.getParticles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        SCOPED_TRACE(i);
        const Particle& p = particles[i];
        EXPECT_NEAR(std::hypot(p.position[0], p.position[1]), 0.025f, 1e-6f);
        EXPECT_EQ(p.position[2], 0.0f);
        EXPECT_GE(speed(p), 1.8f - 1e-5f);
        EXPECT_LE(speed(p), 2.2f + 1e-5f);
        EXPECT_NEAR(elevation(p), 45.0f * DEG, 1e-4f);
        // Flying straight outwards, 3.6 degrees further round than the one before.
        const float azimuth = std::atan2(p.velocity[1], p.velocity[0]);
        // atan2 jumps from 180 to -180 degrees, and remainder() takes out the full turn: particle
        // 75 is due at 270 degrees and reads -90, a difference of -360 that becomes 0.
        EXPECT_NEAR(std::remainder(azimuth - 3.6f * DEG * i, 2.0f * 3.14159265f), 0.0f, 1e-4f);
        EXPECT_NEAR(std::atan2(p.position[1], p.position[0]), azimuth, 1e-4f);
        EXPECT_EQ(p.energy, 0.0f);
        EXPECT_EQ(p.color[3], 1.0f);
    }
    // The jitter draws from the program's generator: not every speed is the same.
    EXPECT_NE(speed(particles[0]), speed(particles[1]));
}

TEST(CircleEmitter, AHorizontalPartTipsTheRingTowardsIt) {
    auto e = emit(Vector3f(1.0f, 0.0f, 1.0f));
    const auto& particles = e->system.getParticles();
    // The velocity leans 45 degrees from the vertical towards +x, and the ring tips by half of
    // that. Particle 0 flies towards +x at 45 - 22.5 degrees, particle 50 the opposite way at 45 +
    // 22.5.
    EXPECT_NEAR(elevation(particles[0]), 22.5f * DEG, 1e-4f);
    EXPECT_NEAR(elevation(particles[50]), 67.5f * DEG, 1e-4f);
    // The speed is v.z, not the length of v.
    EXPECT_LE(speed(particles[0]), 1.1f + 1e-5f);
}

TEST(CircleEmitter, DegenerateVelocitiesGiveFiniteParticles) {
    struct Case {
        Vector3f velocity;
        bool resting;
    };
    const Case cases[] = {
        {Vector3f(0.0f, 0.0f, 0.0f), true},   // no direction at all
        {Vector3f(3.0f, 4.0f, 0.0f), true},   // horizontal only: a speed of v.z = 0
        {Vector3f(0.0f, 0.0f, -1.0f), false}, // inwards and downwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity[0] + c.velocity[2]);
        auto e = emit(c.velocity);
        ASSERT_EQ(e->system.getParticleCount(), 100u);
        for (const Particle& p : e->system.getParticles())
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(std::isfinite(p.position[k]));
                ASSERT_TRUE(std::isfinite(p.velocity[k]));
            }
        // The comparison with 0 is exact, so the jitter has to scale the speed; an added offset
        // would set the resting cases moving.
        EXPECT_EQ(speed(e->system.getParticles()[0]) == 0.0f, c.resting);
    }
}

TEST(CircleEmitter, ItEmitsOnceOnly) {
    auto e = emit(Vector3f(0.0f, 0.0f, 2.0f), 10);
    EXPECT_EQ(e->emitter->getCount(), 0u);
    QuorTest::FakeClock fake;
    Quor::FrameClock clock;
    e->system.animate(clock);
    EXPECT_EQ(e->system.getParticleCount(), 10u);
}
