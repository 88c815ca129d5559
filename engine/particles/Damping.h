// Slows each particle by the system's damping rate: velocity x (1 - rate x dt), never
// reversing it.
#pragma once
#include "engine/particles/Action.h"

namespace Quor::Particles {

class Damping : public Action {
public:
    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;
};

} // namespace Quor::Particles
