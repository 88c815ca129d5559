// The host's millisecond clock and sleep: the one place that reads the machine's time.
// Tests install a scripted clock so that timing code runs without waiting.
#pragma once
#include <cstdint>

namespace Quor::Platform::Host {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the host started, wrapping at 32 bits; callers subtract in uint32_t.
    virtual uint32_t milliseconds() = 0;
    // Sleeps whole milliseconds; 0 gives the rest of the time slice away.
    virtual void sleep(uint32_t ms) = 0;
    // Calendar time in seconds (the default random seed).
    virtual int64_t calendarSeconds() = 0;
};

// The clock in use: the system's, unless a test installed another.
Clock& theClock();
// Installs a clock (not owned); nullptr puts the system clock back.
void installClock(Clock* clock);

} // namespace Quor::Platform::Host
