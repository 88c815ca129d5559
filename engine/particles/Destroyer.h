// Removes a particle system's spent particles, one batch at a time.
#pragma once
#include <cstddef>

namespace Quor {
class FrameClock;
}

namespace Quor::Particles {

class ParticleSystem;

class Destroyer {
public:
    Destroyer() = default;
    Destroyer(const Destroyer&) = delete;
    Destroyer& operator=(const Destroyer&) = delete;
    virtual ~Destroyer() = default;

    // Looks at the particles from first up to batchEnd and removes those it wants gone
    // (ParticleSystem::removeParticle, which moves batchEnd and end). True when the system
    // has become empty.
    virtual bool destroy(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                         std::size_t& batchEnd, std::size_t& end) = 0;
};

} // namespace Quor::Particles
