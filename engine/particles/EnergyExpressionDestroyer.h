// Removes the particles whose energy satisfies a comparison with a fixed value, such as
// "energy <= -0.5".
#pragma once
#include <memory>
#include "engine/math/TBinaryExpression.h"
#include "engine/particles/Destroyer.h"

namespace Quor::Particles {

class EnergyExpressionDestroyer : public Destroyer {
public:
    using Comparison = TBinaryExpression<bool, float>;

    // Takes the comparison over (the caller's holder is left empty); without one nothing
    // is ever removed.
    EnergyExpressionDestroyer(float value, std::unique_ptr<Comparison> comparison)
        : value_(value), comparison_(std::move(comparison)) {}

    bool destroy(ParticleSystem& system, const FrameClock& clock, std::size_t first,
                 std::size_t& batchEnd, std::size_t& end) override;

    float getValue() const { return value_; }

private:
    float value_;
    std::unique_ptr<Comparison> comparison_;
};

} // namespace Quor::Particles
