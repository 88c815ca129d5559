// Emits all of its particles at once, evenly spaced on a small circle in the xy plane,
// flying outwards with the speed velocity.z and tilted up by the tilt angle; a horizontal
// part in the velocity tips the ring of directions towards the side it points to. Every
// speed is jittered by a random factor of 0.9 to 1.1.
#pragma once
#include <cstdint>
#include "engine/math/TVectorN.h"
#include "engine/math/UniformRandomFloat.h"
#include "engine/particles/Emitter.h"

namespace Quor::Effects {

class CircleEmitter : public Particles::Emitter {
public:
    // tilt in radians.
    CircleEmitter(uint32_t particleCount, float circleRadius, float tiltAngle,
                  const Vector3f& emissionVelocity)
        : count_(particleCount), radius_(circleRadius), tilt_(tiltAngle),
          velocity_(emissionVelocity) {}

    // The first call emits every particle; later calls emit nothing.
    void emit(Particles::ParticleSystem& system, const FrameClock& clock) override;

    // The particles still to emit.
    uint32_t getCount() const { return count_; }
    float getRadius() const { return radius_; }
    float getTilt() const { return tilt_; }
    const Vector3f& getVelocity() const { return velocity_; }

private:
    uint32_t count_;
    float radius_;
    float tilt_;
    Vector3f velocity_;
    UniformRandomFloat random_;
};

} // namespace Quor::Effects
