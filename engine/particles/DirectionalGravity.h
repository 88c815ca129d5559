// Gravity along one direction, straight down (-z) unless a direction is given. The pull is
// weakened by the system's damping rate and vanishes when that rate is 1 or more.
#pragma once
#include "engine/math/TVectorN.h"
#include "engine/particles/Gravity.h"

namespace Quor::Particles {

class DirectionalGravity : public Gravity {
public:
    // Downward.
    DirectionalGravity() = default;
    // Along the direction (a unit vector, not normalised here).
    explicit DirectionalGravity(const Vector3f& pullDirection)
        : downward_(false), direction_(pullDirection) {}

    void apply(ParticleSystem& system, const FrameClock& clock, std::size_t first,
               std::size_t last) override;

    bool isDownward() const { return downward_; }
    const Vector3f& getDirection() const { return direction_; }

private:
    bool downward_ = true;
    Vector3f direction_{0.0f, 0.0f, -1.0f};
};

} // namespace Quor::Particles
