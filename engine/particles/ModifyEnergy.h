// Changes each particle's energy at a fixed rate per second.
#pragma once
#include "engine/particles/Action.h"

namespace Quor::Particles {

class ModifyEnergy : public Action {
public:
    explicit ModifyEnergy(float ratePerSecond) : rate_(ratePerSecond) {}

    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;

    float getRate() const { return rate_; }

private:
    float rate_;
};

} // namespace Quor::Particles
