// The message loop that drives the engine one frame at a time between the host's messages,
// behind a frame limiter that holds the display's refresh rate.
#pragma once
#include <cstdint>

// Runs until the engine's quit flag is set; the arguments are not used. Returns 0.
int runMainLoop(int argc, char** argv);

namespace Quor::Base {

// Holds the frame rate at a cap, the display's refresh rate (below 10, 0 included, counts as
// 60): each frame is due 1 / cap after the one before it began. A frame that can begin
// before it is due waits for its deadline; one that is already late begins at once and the
// next is due 1 / cap after it. Deadlines are kept to a fraction of a millisecond and no
// sleep passes one, so that sleeps in whole milliseconds still average the cap.
class FrameLimiter {
public:
    static uint32_t capOf(uint32_t refreshHz) { return refreshHz < 10 ? 60 : refreshHz; }

    // The milliseconds to sleep before the frame that could begin now (the host clock's
    // reading); 0 for the first frame and for a late one, which counts as begun now. Any
    // other frame counts as begun at its deadline.
    uint32_t delayBefore(uint32_t now, uint32_t refreshHz);

private:
    bool started_ = false;
    // The last frame began offset_ milliseconds after the clock read base_.
    uint32_t base_ = 0;
    double offset_ = 0.0;
};

} // namespace Quor::Base
