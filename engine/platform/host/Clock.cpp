/*
 * Gives out the installed clock, or else one built on the system's time.
 */
#include "engine/platform/host/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Quor::Platform::Host {

namespace {

class SystemClock final : public Clock {
public:
    uint32_t milliseconds() override {
        using namespace std::chrono;
        auto ms = duration_cast<std::chrono::milliseconds>(steady_clock::now() - start_).count();
        // Wraps after about 49.7 days. Unsigned subtraction still works across the wrap: 5 -
        // 4294967290 gives 11.
        return static_cast<uint32_t>(static_cast<uint64_t>(ms));
    }
    void sleep(uint32_t ms) override {
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    int64_t calendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

private:
    // A steady clock, so setting the calendar time doesn't disturb the milliseconds.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SystemClock& systemClock() {
    // Made on the first call, which is when its milliseconds start from 0.
    static SystemClock c;
    return c;
}

Clock* installed = nullptr;

} // namespace

Clock& theClock() { return installed ? *installed : systemClock(); }

void installClock(Clock* c) { installed = c; }

} // namespace Quor::Platform::Host
