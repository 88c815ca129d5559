// A scripted clock: a test sets what it reads and sees every sleep asked of it.
#pragma once
#include "engine/platform/host/Clock.h"

#include <vector>

namespace QuorTest {

class FakeClock : public Quor::Platform::Host::Clock {
public:
    FakeClock() { Quor::Platform::Host::installClock(this); }
    ~FakeClock() override { Quor::Platform::Host::installClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t milliseconds() override { return now; }
    void sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        if (advanceOnSleep)
            now += ms;
    }
    int64_t calendarSeconds() override { return calendar; }

    uint32_t now = 0;
    int64_t calendar = 1000000;
    bool advanceOnSleep = false;
    std::vector<uint32_t> sleeps;
};

} // namespace QuorTest
