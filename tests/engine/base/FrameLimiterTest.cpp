#include "engine/base/MainLoop.h"

#include <gtest/gtest.h>

#include <vector>

using Quor::Base::FrameLimiter;

namespace {

// The moments frames begin on a clock that only sleeping and working move: each frame works
// for the given milliseconds.
std::vector<uint32_t> frameStarts(uint32_t refreshHz, const std::vector<uint32_t>& work,
                                  uint32_t start = 0) {
    FrameLimiter limiter;
    uint32_t now = start;
    std::vector<uint32_t> starts;
    for (uint32_t ms : work) {
        now += limiter.delayBefore(now, refreshHz);
        starts.push_back(now);
        now += ms;
    }
    return starts;
}

} // namespace

TEST(FrameLimiter, ShortFramesSettleAtTheCapOfTheDisplay) {
    struct Case {
        uint32_t refreshHz;
        uint32_t cap;
        uint32_t work;
    } cases[] = {
        {60, 60, 5}, {60, 60, 16},  {60, 60, 0},
        {75, 75, 3}, {144, 144, 2}, {10, 10, 40}, // 10 is taken as it is
        {0, 60, 5},                               // a display that reports no rate caps at 60
        {9, 60, 5},                               // so does anything below 10
    };
    for (const Case& c : cases) {
        const int frames = 1000;
        const std::vector<uint32_t> starts =
            frameStarts(c.refreshHz, std::vector<uint32_t>(frames + 1, c.work));
        // Whole-millisecond sleeps, yet the deadlines hold to the fraction: over 1000
        // frames the time is 1000 periods to within a millisecond.
        const double expected = 1000.0 * frames / c.cap;
        EXPECT_NEAR(double(starts[frames] - starts[0]), expected, 1.0) << c.refreshHz << " Hz";
        for (int i = 1; i <= frames; ++i) {
            const uint32_t gap = starts[i] - starts[i - 1];
            ASSERT_GE(gap, 1000 / c.cap) << c.refreshHz << " Hz, frame " << i;
            ASSERT_LE(gap, 1000 / c.cap + 1) << c.refreshHz << " Hz, frame " << i;
        }
    }
}

TEST(FrameLimiter, ALateFrameIsNotFollowedByASleepAndTheNextIsDueAPeriodAfterIt) {
    FrameLimiter limiter;
    EXPECT_EQ(limiter.delayBefore(1000, 50), 0u); // the first frame begins at once
    EXPECT_EQ(limiter.delayBefore(1005, 50), 15u);
    // That frame began at 1020 and took 35 ms: the next begins at once...
    EXPECT_EQ(limiter.delayBefore(1055, 50), 0u);
    // ... and is what the one after it is due from.
    EXPECT_EQ(limiter.delayBefore(1060, 50), 15u);
    // Exactly on time is not late and not early.
    EXPECT_EQ(limiter.delayBefore(1095, 50), 0u);
    EXPECT_EQ(limiter.delayBefore(1095, 50), 20u);
}

TEST(FrameLimiter, TheClockWrappingMeasuresRight) {
    const std::vector<uint32_t> starts =
        frameStarts(60, std::vector<uint32_t>(121, 4), 0xFFFFFFFFu - 1000u);
    EXPECT_NEAR(double(starts[120] - starts[0]), 2000.0, 1.0);
}
