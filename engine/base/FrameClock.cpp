#include "engine/base/FrameClock.h"

#include "engine/platform/host/Clock.h"

namespace Quor {

uint32_t FrameClock::now() { return Platform::Host::theClock().milliseconds(); }

FrameClock::FrameClock() : start_(now()), last_(start_) {}

void FrameClock::tick() {
    const uint32_t time = now();
    uint32_t delta = time - last_; // unsigned: a wrap of the clock still gives the difference
    last_ = time;
    if (delta == 0)
        delta = 1;
    else if (delta > 100)
        delta = 100;
    deltaMs_ = delta;
    deltaSeconds_ = static_cast<float>(deltaMs_) / 1000.0f;
}

} // namespace Quor
