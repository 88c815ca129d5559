/*
 * Computes one damping factor per call and multiplies the velocities in the range by it.
 */
#include "engine/particles/Damping.h"

#include "engine/base/FrameClock.h"
#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

void Damping::apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                    std::size_t last) {
    // Rate 0.5 over 0.1 s gives 0.95. Rate 4 over 0.5 s gives -1, which the clamp below turns into
    // 0.
    float factor = static_cast<float>(1.0 - static_cast<double>(system.getDamping()) *
                                                static_cast<double>(clock.getSeconds()));
    // A long frame stops the particles; it never turns them round.
    if (factor <= 0.0f)
        factor = 0.0f;
    Particle* particles = system.getParticles().data();
    for (std::size_t i = first; i < last; ++i)
        for (int k = 0; k < 3; ++k)
            particles[i].velocity[k] *= factor;
}

} // namespace Quor::Particles
