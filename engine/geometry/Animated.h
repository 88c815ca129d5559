// An object that the engine's geometry subsystem advances once per frame with the frame
// clock (the particle systems). It is registered from the end of its making to the start of
// its destruction.
#pragma once

namespace Quor {
class FrameClock;
}

namespace Quor::Geometry {

class Animated {
public:
    // Registers with the engine's geometry subsystem, when there is one.
    Animated();
    // A copy is another object and registers on its own.
    Animated(const Animated&) : Animated() {}
    Animated& operator=(const Animated&) { return *this; }
    // Leaves the engine's geometry subsystem.
    virtual ~Animated();

    virtual void animate(const FrameClock& clock) = 0;
};

} // namespace Quor::Geometry
