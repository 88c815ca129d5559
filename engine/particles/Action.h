// One step of a particle system's frame, applied to a run of its particles.
#pragma once
#include <cstddef>

namespace Quor {
class FrameClock;
}

namespace Quor::Particles {

class ParticleSystem;

class Action {
public:
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    // The particles at positions first up to, not including, last.
    virtual void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                       std::size_t last) = 0;
};

} // namespace Quor::Particles
