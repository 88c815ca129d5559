/*
 * Checks how host milliseconds become a clamped frame time, and how frame seconds become scaled
 * game time. The host clock is a fake moved by hand; it has to be set before a FrameClock is made,
 * because the first tick measures from that moment.
 */
#include "engine/base/FrameClock.h"
#include "engine/base/GameClock.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using Quor::FrameClock;
using Quor::Base::GameClock;

TEST(FrameClock, ReportsNothingBeforeTheFirstTickWhichMeasuresFromItsMaking) {
    QuorTest::FakeClock host;
    host.now = 5000;
    FrameClock clock;
    EXPECT_EQ(clock.getSeconds(), 0.0f);
    // Until the first tick the delta is a stand-by value of 16 ms, while the seconds still read 0.
    EXPECT_EQ(clock.getDeltaMilliseconds(), 16u);
    host.now = 5020;
    clock.tick();
    EXPECT_EQ(clock.getDeltaMilliseconds(), 20u);
    EXPECT_FLOAT_EQ(clock.getSeconds(), 0.020f);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 20u);
}

TEST(FrameClock, ClampsEachFrameToOneToOneHundredMilliseconds) {
    struct Case {
        uint32_t start;
        uint32_t next;
        uint32_t deltaMs;
    };
    // In the last row the unsigned difference 0x10 - 0xFFFFFFF0 is 0x20, or 32 ms, so a wrap looks
    // like an ordinary frame.
    const Case cases[] = {
        {1000, 1000, 1},                             // two ticks in one millisecond: 1000 fps
        {1000, 3000, 100},                           // a 2 s stall: 10 fps
        {1000, 1100, 100},                           // exactly at the top
        {1000, 1099, 99},  {0xFFFFFFF0u, 0x10u, 32}, // the 32-bit clock wraps
    };
    for (const Case& c : cases) {
        QuorTest::FakeClock host;
        host.now = c.start;
        FrameClock clock;
        host.now = c.next;
        clock.tick();
        EXPECT_EQ(clock.getDeltaMilliseconds(), c.deltaMs) << c.start << " -> " << c.next;
        EXPECT_FLOAT_EQ(clock.getSeconds(), c.deltaMs / 1000.0f);
        // The elapsed time isn't clamped: the 2 s stall gives a delta of 100 but 2000 elapsed.
        EXPECT_EQ(clock.getElapsedMilliseconds(), c.next - c.start);
    }
}

TEST(GameClock, StepIsScaleTimesSecondsAndTimeAccumulatesIt) {
    GameClock clock;
    EXPECT_EQ(clock.getTime(), 0.0f);
    EXPECT_EQ(clock.step, 1.0f / 60.0f);
    EXPECT_EQ(clock.getTimeScale(), 1.0f);
    clock.advance(0.5f);
    clock.advance(0.25f);
    EXPECT_FLOAT_EQ(clock.getTime(), 0.75f);
    clock.setTimeScale(0.0f); // a paused game: its step is 0, its time stands
    clock.advance(0.1f);
    EXPECT_EQ(clock.step, 0.0f);
    EXPECT_FLOAT_EQ(clock.getTime(), 0.75f);
    clock.setTimeScale(2.0f);
    clock.advance(0.1f);
    // 2 x 0.1 = 0.2, added to the 0.75 already there; changing the scale leaves past time alone.
    EXPECT_FLOAT_EQ(clock.step, 0.2f);
    EXPECT_FLOAT_EQ(clock.getTime(), 0.95f);
}
