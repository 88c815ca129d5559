/*
 * Adds one velocity change, computed once per call, to each particle in the range; positions are
 * left alone.
 */
#include "engine/particles/DirectionalGravity.h"

#include "engine/base/FrameClock.h"
#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

void DirectionalGravity::apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                               std::size_t last) {
    // A damping rate of 0.25 leaves 0.75 of the pull.
    const float f = 1.0f - system.getDamping();
    if (f <= 0.0f)
        return;
    const float dv = getBody().getAcceleration(0.0f) * f * clock.getSeconds();
    Particle* particles = system.getParticles().data();
    for (std::size_t i = first; i < last; ++i) {
        if (downward_) {
            particles[i].velocity[2] -= dv;
        } else {
            // The direction's length multiplies the pull, so a vector of length 2 would double it.
            for (int k = 0; k < 3; ++k)
                particles[i].velocity[k] += direction_[k] * dv;
        }
    }
}

} // namespace Quor::Particles
