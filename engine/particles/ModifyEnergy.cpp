/*
 * Adds one step's change of energy to a batch of particles.
 */
#include "engine/particles/ModifyEnergy.h"

#include "engine/base/FrameClock.h"
#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

void ModifyEnergy::apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                         std::size_t last) {
    // Worked out once for the batch: a rate of -0.5 over 0.1 seconds takes 0.05 off each energy.
    const float change = rate_ * clock.getSeconds();
    Particle* particles = system.getParticles().data();
    for (std::size_t i = first; i < last; ++i)
        particles[i].energy += change;
}

} // namespace Quor::Particles
