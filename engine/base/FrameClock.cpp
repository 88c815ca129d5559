#include "engine/base/FrameClock.h"

#include "engine/platform/host/Clock.h"

namespace Quor {

FrameClock::FrameClock() : start_(Platform::Host::theClock().milliseconds()), last_(start_) {}

void FrameClock::tick() {
    uint32_t now = Platform::Host::theClock().milliseconds();
    uint32_t delta = now - last_; // unsigned: a wrap of the clock still gives the difference
    last_ = now;
    if (delta == 0)
        delta = 1;
    else if (delta > 100)
        delta = 100;
    deltaMs_ = delta;
    deltaSeconds_ = static_cast<float>(deltaMs_) / 1000.0f;
}

} // namespace Quor
