/*
 * Advances positions by one step of velocity times frame seconds. It reads the velocity as it
 * stands, so actions that change velocity affect this step only if they run earlier.
 */
#include "engine/particles/ApplyVelocity.h"

#include "engine/base/FrameClock.h"
#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

void ApplyVelocity::apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                          std::size_t last) {
    const float dt = clock.getSeconds();
    Particle* particles = system.getParticles().data();
    for (std::size_t i = first; i < last; ++i)
        for (int k = 0; k < 3; ++k)
            particles[i].position[k] += particles[i].velocity[k] * dt;
}

} // namespace Quor::Particles
