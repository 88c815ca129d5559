// The message loop that drives the engine one frame at a time between the host's messages,
// behind a frame limiter that sleeps toward the display's refresh rate.
#pragma once
#include <cstdint>

// Runs until the engine's quit flag is set; the arguments are not used. Returns 0.
int runMainLoop(int argc, char** argv);

namespace Quor::Base {

// The limiter: for a display refresh rate (below 10 counts as 60) and the measured mean
// frame rate, whether to sleep this pass and for how many milliseconds.
bool frameLimiterSleep(uint32_t refreshHz, float framesPerSecond, uint32_t& milliseconds);

} // namespace Quor::Base
