#include "engine/particles/EnergyExpressionDestroyer.h"

#include "engine/particles/ParticleSystem.h"

namespace Quor::Particles {

bool EnergyExpressionDestroyer::destroy(ParticleSystem& system, const FrameClock&,
                                        std::size_t first, std::size_t& batchEnd,
                                        std::size_t& end) {
    if (!comparison_)
        return false;
    std::size_t p = first;
    while (p < batchEnd) {
        if (comparison_->evaluate(system.getParticles()[p].energy, value_)) {
            // p now holds the particle that was last: it is looked at again.
            if (system.removeParticle(p, batchEnd, end))
                return true;
        } else {
            ++p;
        }
    }
    return false;
}

} // namespace Quor::Particles
