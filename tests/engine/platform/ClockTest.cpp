/*
 * Checks theClock() twice: as the system clock across a real sleep, and as a fake that takes its
 * place for as long as the fake object lives.
 */
#include "engine/platform/host/Clock.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using Quor::Platform::Host::theClock;

TEST(HostClock, SystemClockAdvancesAcrossASleep) {
    uint32_t before = theClock().milliseconds();
    theClock().sleep(5);
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFFFE to 3 it gives 5.
    EXPECT_GE(static_cast<uint32_t>(theClock().milliseconds() - before), 5u);
}

TEST(HostClock, InstalledClockReplacesTheSystemOneUntilRemoved) {
    {
        QuorTest::FakeClock fake;
        fake.now = 0xFFFFFFF0u;
        EXPECT_EQ(theClock().milliseconds(), 0xFFFFFFF0u);
        theClock().sleep(7);
        ASSERT_EQ(fake.sleeps.size(), 1u);
        EXPECT_EQ(fake.sleeps[0], 7u);
    }
    EXPECT_GT(theClock().calendarSeconds(), 1600000000);
}
