/*
 * Takes the time in the constructor and logs the difference in the destructor.
 */
#include "engine/io/BlockTimer.h"

#include "engine/io/Logger.h"
#include "engine/platform/host/Clock.h"

#include <cstring>

using Quor::Platform::Host::theClock;

BlockTimer::BlockTimer(const char* name) {
    size_t n = strnlen(name, sizeof name_ - 1);
    std::memcpy(name_, name, n);
    name_[n] = '\0';
    start_ = theClock().milliseconds();
}

BlockTimer::~BlockTimer() {
    // Unsigned subtraction survives one wrap of the 32-bit count: a start of 0xFFFFFFF0 and an end
    // of 0x10 give 32.
    uint32_t elapsed = theClock().milliseconds() - start_;
    theLogger.print(4, "Block ")
        .print(4, static_cast<const char*>(name_))
        .print(4, " took ")
        .print(4, static_cast<unsigned long>(elapsed))
        .print(4, "msec.")
        .println(4);
}
