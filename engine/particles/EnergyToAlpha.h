// Makes each particle's alpha follow its energy: energy x scale + offset, kept in 0..1.
#pragma once
#include "engine/particles/Action.h"

namespace Quor::Particles {

class EnergyToAlpha : public Action {
public:
    EnergyToAlpha(float scaleFactor, float offsetValue) : scale(scaleFactor), offset(offsetValue) {}

    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;

    float getScale() const { return scale; }
    float getOffset() const { return offset; }

private:
    float scale;
    float offset;
};

} // namespace Quor::Particles
