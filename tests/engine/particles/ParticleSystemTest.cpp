/*
 * Runs whole frames through a particle system and checks which particles are left, which parts
 * were called and in what order. The fill helper tags each particle with its starting index, so a
 * test can tell which ones survived after removals have shuffled them. Recording actions and
 * emitters write to one shared log, which gives the order across different parts. Parts are made
 * with new and handed to the system, which deletes them, so a test must not delete one itself.
 * Frame lengths come from a scripted clock, so energy changes can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/math/TBooleanOperatorExpression.h"
#include "engine/particles/EnergyExpressionDestroyer.h"
#include "engine/particles/ModifyEnergy.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/particles/ParticleFixture.h"

using namespace Quor::Particles;
using QuorTest::Frame;
using QuorTest::ListEmitter;
using QuorTest::RecordingAction;

namespace {

using Log = std::vector<std::string>;

// A system whose particles carry their starting index in spare[0].
void fill(ParticleSystem& system, std::size_t n, float energy = 0.0f) {
    // New particles go behind those already there, so the tag counts on from first and stays
    // unique if a system is filled twice.
    std::size_t first = system.appendParticles(n);
    for (std::size_t i = 0; i < n; ++i) {
        Particle& p = system.getParticles()[first + i];
        // A float holds indices this small exactly, so tests may compare the tag with plain
        // equality.
        p.spare[0] = static_cast<float>(first + i);
        p.energy = energy;
    }
}

// Makes a new comparison at each call, because the destroyer takes over the unique_ptr it is
// given.
std::unique_ptr<EnergyExpressionDestroyer::Comparison> atMost() {
    return std::make_unique<Quor::TBooleanOperatorExpression<float>>(3);
}

} // namespace

TEST(ParticleSystem, RemovalMovesTheLastParticleIntoTheGap) {
    struct Case {
        std::size_t size, position, batchEnd;
        float movedIn; // the particle now at position, -1 for none
        std::size_t newBatchEnd;
    };
    const Case cases[] = {
        {10, 3, 10, 9, 9},  // batch end at the end follows it
        {10, 3, 5, 9, 5},   // an inner batch end keeps its index
        {10, 9, 10, -1, 9}, // the last particle just goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        QuorTest::LocalSystem system;
        fill(system, c.size);
        // These three are changed by removeParticle, so each case works on its own copies and
        // compares them with the table afterwards.
        std::size_t p = c.position, batchEnd = c.batchEnd, end = c.size;
        // False means particles are left, even in the third case, where position 9 has become the
        // new end. The system of one particle further down gives true.
        EXPECT_FALSE(system.removeParticle(p, batchEnd, end));
        EXPECT_EQ(system.getParticleCount(), c.size - 1);
        EXPECT_EQ(end, c.size - 1);
        EXPECT_EQ(batchEnd, c.newBatchEnd);
        // The position must not advance: the particle moved into the gap has not been looked at
        // yet, and a caller stepping on would skip it.
        EXPECT_EQ(p, c.position);
        // With -1 nothing moved in and p equals the new particle count, so reading there would run
        // past the end.
        if (c.movedIn >= 0) {
            EXPECT_EQ(system.getParticles()[p].spare[0], c.movedIn);
        }
    }
    QuorTest::LocalSystem one;
    fill(one, 1);
    std::size_t p = 0, batchEnd = 1, end = 1;
    EXPECT_TRUE(one.removeParticle(p, batchEnd, end));
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(batchEnd, 0u);
    // A position past the particles removes nothing.
    EXPECT_TRUE(one.removeParticle(p, batchEnd, end));
}

TEST(ParticleSystem, AFrameRunsTheActionsPerBatchInOrderAndEmitsLast) {
    Log log;
    QuorTest::LocalSystem system;
    // Seventy particles make two full batches of 32 and a rest of 6. The second number in a log
    // entry is one past the last particle of the run.
    fill(system, 70);
    system.addAction(new RecordingAction("a", log));
    system.addAction(new RecordingAction("b", log));
    system.setEmitter(new ListEmitter({0.0f, 0.0f}, &log));
    Frame frame(16);
    system.animate(*frame);
    EXPECT_EQ(log, (Log{"a 0-32", "b 0-32", "a 32-64", "b 32-64", "a 64-70", "b 64-70", "emit"}));
    // The new particles are first moved in the next frame.
    EXPECT_EQ(system.getParticleCount(), 72u);
    log.clear();
    // The same frame can be used again, since animate only reads the clock. The last batch now
    // ends at 72, as it includes the two particles emitted before.
    system.animate(*frame);
    EXPECT_EQ(log, (Log{"a 0-32", "b 0-32", "a 32-64", "b 32-64", "a 64-72", "b 64-72", "emit"}));
}

TEST(ParticleSystem, AnEmptySystemOnlyEmits) {
    Log log;
    QuorTest::LocalSystem system;
    system.addAction(new RecordingAction("a", log));
    system.setEmitter(new ListEmitter({}, &log));
    Frame frame(16);
    system.animate(*frame);
    // There is no "a 0-0" entry: an action is not called with an empty run, while the emitter is
    // called even though its list is empty.
    EXPECT_EQ(log, Log{"emit"});
    QuorTest::LocalSystem bare; // no parts at all
    bare.animate(*frame);
    EXPECT_EQ(bare.getParticleCount(), 0u);
}

TEST(ParticleSystem, TheDestroyerRemovesExactlyTheSpentParticlesAndEveryOtherIsMovedOnce) {
    // Every third particle is spent; removals pull particles from later batches forward, and
    // each survivor must still get the frame's action exactly once.
    QuorTest::LocalSystem system;
    fill(system, 100);
    // Index 0 gets exactly -0.5 and index 3 gets -0.51, so both the limit itself and a value below
    // it must count as spent. The others, at -0.49, lie just above it.
    for (std::size_t i = 0; i < 100; ++i)
        system.getParticles()[i].energy = (i % 3 == 0) ? -0.5f - 0.01f * (i % 2) : -0.49f;
    system.setDestroyer(new EnergyExpressionDestroyer(-0.5f, atMost()));
    // At a rate of 1 per second the 100 ms frame adds 0.1. The destroyer has to come first within
    // a batch: a particle at -0.5 lifted to -0.4 beforehand would escape it.
    system.addAction(new ModifyEnergy(1.0f));
    Frame frame(100);
    system.animate(*frame);

    // The multiples of 3 from 0 to 99 number 34, which leaves 66.
    ASSERT_EQ(system.getParticleCount(), 66u);
    std::set<int> survivors;
    for (const Particle& p : system.getParticles()) {
        survivors.insert(static_cast<int>(p.spare[0]));
        // A survivor the action missed would still be at -0.49, and one moved twice would be at
        // -0.29.
        EXPECT_FLOAT_EQ(p.energy, -0.49f + 0.1f);
    }
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(survivors.count(i), i % 3 == 0 ? 0u : 1u) << i;
}

TEST(ParticleSystem, EmptiedByTheDestroyerItEmitsInTheSameFrameAndSkipsTheActions) {
    Log log;
    QuorTest::LocalSystem system;
    // Forty particles span more than one batch, so the removals have to reach past the first 32
    // before the system is empty.
    fill(system, 40, -0.5f);
    system.setDestroyer(new EnergyExpressionDestroyer(-0.5f, atMost()));
    system.addAction(new RecordingAction("a", log));
    system.setEmitter(new ListEmitter({0.0f, 0.0f, 0.0f}, &log));
    Frame frame(16);
    system.animate(*frame);
    EXPECT_EQ(log, Log{"emit"});
    EXPECT_EQ(system.getParticleCount(), 3u);
}

TEST(ParticleSystem, ADestroyerWithoutAComparisonRemovesNothing) {
    QuorTest::LocalSystem system;
    // An energy of -10 is far below the limit, so it is the missing comparison alone that keeps
    // these particles.
    fill(system, 5, -10.0f);
    system.setDestroyer(new EnergyExpressionDestroyer(-0.5f, nullptr));
    Frame frame(16);
    system.animate(*frame);
    EXPECT_EQ(system.getParticleCount(), 5u);
}

TEST(ParticleSystem, ThePartsAreOwnedAndReplacedUnlessTheSame) {
    using QuorTest::CountedShape;
    {
        QuorTest::LocalSystem system;
        EXPECT_TRUE(system.isOpaque()); // no shape
        system.draw();                  // and nothing to draw with
        auto* first = new CountedShape(false);
        system.setShape(first);
        // Deleting the old shape without comparing the pointers first would leave the system
        // holding a dead one, and the draw below would use it.
        system.setShape(first); // the same: kept
        EXPECT_EQ(CountedShape::alive, 1);
        EXPECT_FALSE(system.isOpaque());
        fill(system, 4);
        system.draw();
        EXPECT_EQ(first->drawn, 4u);
        // The new shape is built before the old one goes, so the count passes through 2 and
        // returns to 1. From here on first points to a deleted shape and must not be used.
        system.setShape(new CountedShape(true));
        EXPECT_EQ(CountedShape::alive, 1);
        EXPECT_TRUE(system.isOpaque());
    }
    EXPECT_EQ(CountedShape::alive, 0);
}
