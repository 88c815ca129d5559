// Makes each particle's alpha follow its energy: energy x scale + offset, kept in 0..1.
#pragma once
#include "engine/particles/Action.h"

namespace Quor::Particles {

class EnergyToAlpha : public Action {
public:
    EnergyToAlpha(float scaleFactor, float offsetValue)
        : scale_(scaleFactor), offset_(offsetValue) {}

    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;

    float getScale() const { return scale_; }
    float getOffset() const { return offset_; }

private:
    float scale_;
    float offset_;
};

} // namespace Quor::Particles
