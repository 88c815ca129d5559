#include "engine/base/MainLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Quor::Base::frameLimiterSleep;

TEST(FrameLimiter, SleepsTheDifferenceToTheRefreshRate) {
    struct Case {
        uint32_t refreshHz;
        float fps;
        bool sleeps;
        uint32_t ms;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {60, 60.5f, true, 0}, // a real sleep of 0
        {60, 61.0f, true, 0},    {60, 75.0f, true, 3},
        {60, 120.0f, true, 8},   {60, 144.0f, true, 9},
        {60, 1000.0f, true, 15}, {60, 60.0f, false, 0}, // at the cap: no sleep at all
        {60, 30.0f, false, 0},   {60, nan, false, 0},
        {0, 120.0f, true, 8},  // a display that reports no rate caps at 60
        {9, 120.0f, true, 8},  // so does anything below 10
        {10, 20.0f, true, 50}, // 10 is taken as it is
        {75, 120.0f, true, 4}, // 0.005 rounded to a float falls just below it
    };
    for (const Case& c : cases) {
        uint32_t ms = 12345;
        bool sleeps = frameLimiterSleep(c.refreshHz, c.fps, ms);
        EXPECT_EQ(sleeps, c.sleeps) << c.refreshHz << " Hz, " << c.fps << " fps";
        if (c.sleeps) {
            EXPECT_EQ(ms, c.ms) << c.refreshHz << " Hz, " << c.fps << " fps";
        }
    }
}
