/*
 * Sets the alpha of one batch of particles from their energy, leaving red, green and blue alone.
 */
#include "engine/particles/EnergyToAlpha.h"

#include "engine/base/FrameClock.h"
#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

void EnergyToAlpha::apply(ParticleSystem& system, const FrameClock&, std::size_t first,
                          std::size_t last) {
    Particle* particles = system.getParticles().data();
    for (std::size_t i = first; i < last; ++i) {
        float alpha = particles[i].energy * scale_ + offset_;
        // With scale 2 and offset 0, energy 0.25 gives 0.5, while 0.75 gives 1.5, cut to 1.
        if (alpha < 0.0f)
            alpha = 0.0f;
        if (alpha > 1.0f)
            alpha = 1.0f;
        particles[i].color[3] = alpha;
    }
}

} // namespace Quor::Particles
