/*
 * Runs single particle actions for one frame and compares the result with hand-worked numbers,
 * then checks the planet table, the comparison expressions and the emitter's starting values.
 * applyOnce carries the action tests: it builds a fresh system, sets its damping, gives one
 * particle a known state, applies the action and returns the particle. Frame lengths are given in
 * milliseconds, while velocities, accelerations and energy rates are per second, so 50 ms acts as
 * a factor of 0.05.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/ConstantFloat.h"
#include "engine/math/TBooleanOperatorExpression.h"
#include "engine/math/Vector4fGenerator.h"
#include "engine/particles/ApplyVelocity.h"
#include "engine/particles/CelestialBody.h"
#include "engine/particles/Damping.h"
#include "engine/particles/DirectionalGravity.h"
#include "engine/particles/EnergyToAlpha.h"
#include "engine/particles/ModifyEnergy.h"
#include "tests/engine/particles/ParticleFixture.h"
#include "tests/support/ThrownText.h"

using namespace Quor::Particles;
using Quor::Vector3f;
using Quor::Vector4f;
using QuorTest::Frame;
using QuorTest::thrownText;

namespace {

// One particle with the given velocity and energy, run through one action for one frame.
Particle applyOnce(Action& action, uint32_t ms, float damping, const Vector3f& velocity,
                   float energy = 0.0f) {
    // A new system for each call keeps one case's damping and particle from reaching the next. The
    // particle must be appended before its fields can be filled in, and it is returned by value
    // because the system ends with this function.
    QuorTest::LocalSystem system;
    system.setDamping(damping);
    system.appendParticles(1);
    Particle& p = system.getParticles()[0];
    p.position = Vector3f(1.0f, 2.0f, 3.0f);
    p.velocity = velocity;
    p.energy = energy;
    Frame frame(ms);
    action.apply(system, *frame, 0, 1);
    return system.getParticles()[0];
}

} // namespace

TEST(Actions, DampingScalesTheVelocityAndNeverReversesIt) {
    struct Case {
        float damping;
        uint32_t ms;
        float factor;
    };
    // The factor is 1 - damping * seconds, held at 0: damping 8 over 100 ms gives 1 - 0.8 = 0.2.
    // Without the lower limit, damping 20 would give -1 and turn the particle round.
    const Case cases[] = {
        {0.0f, 100, 1.0f},  {8.0f, 100, 0.2f}, {2.5f, 40, 0.9f}, {10.0f, 100, 0.0f}, // 1 - 1.0
        {20.0f, 100, 0.0f}, // 1 - 2.0 counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        Damping damping;
        Particle p = applyOnce(damping, c.ms, c.damping, Vector3f(1.0f, -2.0f, 4.0f));
        EXPECT_FLOAT_EQ(p.velocity[0], 1.0f * c.factor);
        EXPECT_FLOAT_EQ(p.velocity[1], -2.0f * c.factor);
        EXPECT_FLOAT_EQ(p.velocity[2], 4.0f * c.factor);
    }
}

TEST(Actions, GravityPullsDownByTheEarthsAccelerationWeakenedByTheDamping) {
    struct Case {
        float damping;
        uint32_t ms;
        float dz;
    };
    const float g = 9.8155f;
    // Here the damping weakens the pull by f = 1 - damping, without the frame time: at 0.5 half of
    // g acts for 0.1 s. A negative f must not push the particle upwards.
    const Case cases[] = {
        {0.0f, 100, -g * 0.1f}, {0.0f, 16, -g * 0.016f}, {0.5f, 100, -g * 0.5f * 0.1f},
        {1.0f, 100, 0.0f}, // f = 0: nothing
        {8.0f, 100, 0.0f}, // f = -7: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        DirectionalGravity gravity;
        Particle p = applyOnce(gravity, c.ms, c.damping, Vector3f(1.0f, 1.0f, 0.0f));
        EXPECT_NEAR(p.velocity[2], c.dz, 1e-5f);
        EXPECT_EQ(p.velocity[0], 1.0f);
        EXPECT_EQ(p.velocity[1], 1.0f);
    }
    // Given a direction, the pull is along it.
    DirectionalGravity sideways(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(sideways.isDownward());
    Particle p = applyOnce(sideways, 100, 0.0f, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(p.velocity[0], g * 0.1f, 1e-5f);
    EXPECT_EQ(p.velocity[2], 0.0f);
}

TEST(Actions, VelocityMovesAndEnergyChangesOverTheFrame) {
    ApplyVelocity move;
    // Starting from (1, 2, 3), the 0.05 s step adds 0.1, -0.2 and 0.5.
    Particle p = applyOnce(move, 50, 0.0f, Vector3f(2.0f, -4.0f, 10.0f));
    EXPECT_FLOAT_EQ(p.position[0], 1.1f);
    EXPECT_FLOAT_EQ(p.position[1], 1.8f);
    EXPECT_FLOAT_EQ(p.position[2], 3.5f);

    ModifyEnergy fade(-1.0f);
    // A rate of -1 per second over 0.05 s takes 0.25 down to 0.2.
    p = applyOnce(fade, 50, 0.0f, Vector3f(), 0.25f);
    EXPECT_FLOAT_EQ(p.energy, 0.2f);
}

TEST(Actions, EnergyToAlphaIsClampedToZeroAndOne) {
    struct Case {
        float energy, alpha;
    };
    // Alpha is 2 * energy + 1, cut to the range 0 to 1: -0.25 gives 0.5, -0.6 would give -0.2 and
    // becomes 0, and 0.3 would give 1.6 and becomes 1.
    const Case cases[] = {{0.0f, 1.0f}, {-0.25f, 0.5f}, {-0.6f, 0.0f}, {0.3f, 1.0f}, {-0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        EnergyToAlpha toAlpha(2.0f, 1.0f);
        Particle p = applyOnce(toAlpha, 16, 0.0f, Vector3f(), c.energy);
        EXPECT_FLOAT_EQ(p.color[3], c.alpha);
    }
}

TEST(CelestialBody, EveryRowsGMIsItsMassTimesG) {
    const CelestialBody& earth = CelestialBody::getEarth();
    EXPECT_FLOAT_EQ(earth.getMass(), 5.9737e24f);
    EXPECT_FLOAT_EQ(earth.getRadius(), 6371300.0f);
    // A float near 4e14 moves in steps of about 3e7, so the tolerance of 1e9 is tight in relative
    // terms, about 3 parts in a million.
    EXPECT_NEAR(earth.getGM(), 3.98446e14f, 1e9f);
    EXPECT_NEAR(earth.getAcceleration(0.0f), 9.8155f, 1e-4f);
    EXPECT_LT(earth.getAcceleration(1000000.0f), earth.getAcceleration(0.0f));
    for (int i = 0; i < CelestialBody::BODY_COUNT; ++i) {
        const CelestialBody& body = CelestialBody::get(static_cast<CelestialBody::Body>(i));
        // Mass and GM are read separately, so this ties them together for each row; a change to
        // one without the other fails here.
        EXPECT_FLOAT_EQ(body.getGM(), body.getMass() * 6.67e-11f) << i;
        EXPECT_GT(body.getRadius(), 0.0f) << i;
    }
    EXPECT_EQ(DirectionalGravity().getBody().getGM(), earth.getGM());
}

TEST(Expressions, TheOperatorCodesNameTheSixComparisons) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool expected[6]; // ==, !=, <, <=, >, >=
    };
    // A NaN on either side makes each comparison false except !=. This rules out shortcuts such as
    // writing <= as the negation of >, which would return true.
    const Case cases[] = {
        {1.0f, 2.0f, {false, true, true, true, false, false}},
        {2.0f, 2.0f, {true, false, false, true, false, true}},
        {3.0f, 2.0f, {false, true, false, false, true, true}},
        {nan, 1.0f, {false, true, false, false, false, false}},
        {1.0f, nan, {false, true, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int code = 0; code < 6; ++code) {
            Quor::TBooleanOperatorExpression<float> e(code);
            EXPECT_EQ(e.evaluate(c.a, c.b), c.expected[code]) << c.a << " " << code << " " << c.b;
        }
    // Codes just outside 0 to 5 on both sides are rejected by the constructor, so no expression
    // with an unknown operator can exist to be evaluated.
    for (int bad : {-1, 6, 100})
        EXPECT_EQ(thrownText([&] { Quor::TBooleanOperatorExpression<float> e(bad); }),
                  "Unknown operator")
            << bad;
}

TEST(Emitter, ANewParticleRestsAtTheOriginWithTheGeneratedColourAndEnergy) {
    QuorTest::ListEmitter emitter({});
    Particle p;
    // The fields start out dirty so that the zeros below can only come from initParticle, as when
    // a used particle is filled again.
    p.position = p.spare = p.velocity = Vector3f(5.0f, 5.0f, 5.0f);
    p.energy = 7.0f;
    emitter.initParticle(p);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.position[k], 0.0f);
        EXPECT_EQ(p.spare[k], 0.0f);
        EXPECT_EQ(p.velocity[k], 0.0f);
    }
    // With no generator set, the colour is opaque white and the energy is 0.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(p.color[k], 1.0f);
    EXPECT_EQ(p.energy, 0.0f);

    // The test does not delete this generator itself. Passing the same pointer twice must not
    // destroy it in between, because the next initParticle still reads its colour.
    auto* colour = new Quor::ConstantVector4f(Vector4f(0.5f, 0.25f, 0.0f, 1.0f));
    emitter.setColorGenerator(colour);
    emitter.setColorGenerator(colour); // the same generator stays
    emitter.initParticle(p);
    EXPECT_EQ(p.color[0], 0.5f);
    EXPECT_EQ(p.color[1], 0.25f);
    EXPECT_EQ(p.color[2], 0.0f);
}
