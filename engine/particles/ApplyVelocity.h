// Moves each particle by its velocity over the frame.
#pragma once
#include "engine/particles/Action.h"

namespace Quor::Particles {

class ApplyVelocity : public Action {
public:
    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;
};

} // namespace Quor::Particles
