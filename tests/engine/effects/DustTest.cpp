/*
 * Puts a dust actor under the application and runs whole engine frames, from the burst through
 * motion and fading to the actor's own removal. A frame lasts 100 ms on a scripted clock, so the
 * state after a number of frames can be worked out by hand. The first frame only creates and
 * emits; ageing starts with the second. Drawing is checked through the calls a recording render
 * context keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/effects/CircleEmitter.h"
#include "engine/effects/Dust.h"
#include "engine/entities/EntityHandle.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/effects/DustFixture.h"
#include "tests/support/RecordingRenderContext.h"

using Quor::Vector3f;
using Quor::Effects::Dust;
using Quor::Particles::Particle;

namespace {

using QuorTest::Scene;

// The dust is a child of the application.
class DustTest : public QuorTest::DustEngineTest {
protected:
    void SetUp() override {
        DustEngineTest::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so without this check
        // the code below would carry on with a half-made fixture.
        if (HasFatalFailure())
            return;
        context = static_cast<QuorTest::RecordingRenderContext*>(engine->getRenderContext());
    }

    // Keeps the id because the actor removes itself later: alive() can look an id up at any time,
    // while the pointer may no longer be used then. A second call overwrites the id, so alive()
    // speaks of the latest dust.
    Dust* add(Dust* dust) {
        app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(dust));
        id = dust->getId();
        return dust;
    }
    bool alive() const { return engine->findEntity(id) != nullptr; }

    QuorTest::RecordingRenderContext* context = nullptr;
    uint32_t id = 0;
};

float length(const Vector3f& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

} // namespace

TEST_F(DustTest, ABurstStartsOnItsRingFadesAndRemovesItselfWhenEmpty) {
    Dust* dust = add(new Dust(Vector3f(169.0f, 139.0f, 81.0f)));
    EXPECT_FALSE(dust->isStarted());

    // Made in the check pass and emitted in the same frame's geometry step, unmoved.
    frame();
    ASSERT_TRUE(dust->isStarted());
    Quor::Particles::ParticleSystem* system = dust->getParticleSystem();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getParticleCount(), 100u);
    for (const Particle& p : system->getParticles()) {
        EXPECT_NEAR(length(p.position), 0.025f, 1e-6f);
        EXPECT_FLOAT_EQ(p.color[0], 169.0f / 255.0f);
        EXPECT_FLOAT_EQ(p.color[2], 81.0f / 255.0f);
        EXPECT_EQ(p.color[3], 1.0f);
    }
    // A copy, not a reference: the next frame changes the stored particle, and the start values
    // are needed for comparison.
    const Particle first = system->getParticles()[0];

    // Each 0.1 s frame: the speed falls to a fifth (damping 8, no gravity at that rate),
    // the particle moves by what is left, energy falls by 0.1 and alpha by 0.2.
    frame();
    const Particle& moved = system->getParticles()[0];
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(moved.velocity[k], first.velocity[k] * 0.2f, 1e-6f);
        // The position moves by the velocity after damping, not before: a speed of 2 drops to 0.4
        // and carries the particle 0.04 in 0.1 s.
        EXPECT_NEAR(moved.position[k], first.position[k] + first.velocity[k] * 0.2f * 0.1f, 1e-6f);
    }
    EXPECT_GT(length(moved.position), 0.025f);
    EXPECT_NEAR(moved.energy, -0.1f, 1e-6f);
    EXPECT_NEAR(moved.color[3], 0.8f, 1e-5f);

    for (int i = 0; i < 3; ++i)
        frame();
    // Four ageing frames have run by now: 1 - 4 * 0.2 = 0.2.
    EXPECT_NEAR(system->getParticles()[0].color[3], 0.2f, 1e-5f);
    EXPECT_EQ(system->getParticleCount(), 100u);

    // Energy reaches -0.5 after half a second; the next frame's destroyer takes every
    // particle, and the check pass after that ends the actor.
    frame();
    EXPECT_EQ(system->getParticleCount(), 100u);
    EXPECT_EQ(system->getParticles()[0].color[3], 0.0f);
    frame();
    EXPECT_EQ(system->getParticleCount(), 0u);
    // The check pass of a frame comes before its geometry step, so it still saw the particles that
    // were destroyed later in this same frame.
    EXPECT_TRUE(alive());
    // From here on neither the dust nor its system may be touched, so the test asks only by id and
    // by child count.
    frame();
    EXPECT_FALSE(alive());
    EXPECT_EQ(app->getChildCount(), 0);
}

TEST_F(DustTest, TheVelocitySetBeforeTheFirstCheckPassIsTheOneEmitted) {
    Dust* dust = add(new Dust(Vector3f(255.0f, 255.0f, 255.0f)));
    dust->setVelocity(Vector3f(0.0f, 0.0f, 4.0f));
    frame();
    dust->setVelocity(Vector3f(0.0f, 0.0f, 1.0f)); // too late
    auto* emitter =
        dynamic_cast<Quor::Effects::CircleEmitter*>(dust->getParticleSystem()->getEmitter());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getVelocity()[2], 4.0f);
    // 4 less a tenth is 3.6, whereas the later velocity of 1 could give no more than 1.1.
    for (const Particle& p : dust->getParticleSystem()->getParticles())
        EXPECT_GE(length(p.velocity), 3.6f - 1e-5f);
    frame();
    EXPECT_EQ(emitter->getVelocity()[2], 4.0f);
}

TEST_F(DustTest, ColoursAreClampedAndAZeroVelocityGivesRestingFiniteParticles) {
    // NaN compares false with both limits, so a clamp made of plain comparisons could let it
    // through; it has to end up as 0.
    const float nan = std::nanf("");
    Dust* dust = add(new Dust(Vector3f(300.0f, -5.0f, nan)));
    EXPECT_EQ(dust->getColor()[0], 255.0f);
    EXPECT_EQ(dust->getColor()[1], 0.0f);
    EXPECT_EQ(dust->getColor()[2], 0.0f);
    dust->setVelocity(Vector3f(0.0f, 0.0f, 0.0f));
    frame();
    // The second frame moves the particles, so the checks cover the motion step as well as the
    // emission.
    frame();
    ASSERT_EQ(dust->getParticleSystem()->getParticleCount(), 100u);
    for (const Particle& p : dust->getParticleSystem()->getParticles()) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(std::isfinite(p.position[k]));
            ASSERT_EQ(p.velocity[k], 0.0f);
        }
        EXPECT_EQ(p.color[0], 1.0f);
        EXPECT_EQ(p.color[1], 0.0f);
        EXPECT_NEAR(length(p.position), 0.025f, 1e-6f);
    }
}

TEST_F(DustTest, TheCloudIsDrawnAsPointsWithTheTranslucentModels) {
    Dust* dust = add(new Dust(Vector3f(169.0f, 139.0f, 81.0f)));
    Scene scene;
    bool sceneDone = false;
    scene.scene = [&] {
        dust->render();
        sceneDone = true;
        // Puts a marker among the recorded calls, so that the place of the draw call can be
        // compared with the end of the scene.
        context->record("scene end");
    };
    scene.render(nullptr); // nothing made yet: nothing drawn
    EXPECT_EQ(context->count("drawVertices"), 0);

    frame();
    context->clearCalls();
    scene.render(nullptr);
    ASSERT_TRUE(sceneDone);
    const auto end = std::find(context->calls.begin(), context->calls.end(), "scene end");
    const auto draw =
        std::find(context->calls.begin(), context->calls.end(), "drawVertices(POINTS,0,100)");
    ASSERT_NE(draw, context->calls.end());
    // Were the marker missing, end would be calls.end() and this check would fail too.
    EXPECT_GT(draw, end); // deferred until the scene was drawn
    EXPECT_EQ(context->getPointState()->getSize(), 3.0f);
}
