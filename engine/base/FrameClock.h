// The engine's real-time clock: milliseconds between frames on the host's clock, clamped
// so that a stall never advances the game by more than 0.1 s and a zero-length frame never
// divides by zero.
#pragma once
#include <cstdint>

namespace Quor {

class FrameClock {
public:
    FrameClock();

    // Measures the frame since the last tick (the first from the clock's making).
    void tick();
    // Seconds of the last frame; 0 before the first tick.
    float getSeconds() const { return deltaSeconds_; }
    // Milliseconds of the last frame after clamping (16 before the first tick).
    uint32_t getDeltaMilliseconds() const { return deltaMs_; }
    // Milliseconds from the clock's making to its last tick.
    uint32_t getElapsedMilliseconds() const { return last_ - start_; }

    // Milliseconds on the clock that the frames are measured on, wrapping at 32 bits.
    static uint32_t now();

private:
    uint32_t start_;
    uint32_t last_;
    uint32_t deltaMs_ = 16;
    float deltaSeconds_ = 0.0f;
};

} // namespace Quor
