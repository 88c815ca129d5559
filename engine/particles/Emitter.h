// Makes a particle system's new particles. The base gives every new particle its colour and
// energy from two generators; what an emitter adds is where, how fast and how many.
#pragma once
#include <memory>
#include "engine/math/FloatGenerator.h"
#include "engine/math/Vector4fGenerator.h"

namespace Quor {
class FrameClock;
}

namespace Quor::Particles {

struct Particle;
class ParticleSystem;

class Emitter {
public:
    // Energy a constant 0, colour a constant opaque white.
    Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;
    virtual ~Emitter();

    // At rest at the origin, then colour and energy from the generators.
    virtual void initParticle(Particle& particle);
    // Once per frame, after the system's actions.
    virtual void emit(ParticleSystem& system, const FrameClock& clock) = 0;

    // Takes ownership; the generator held before is deleted unless it is the same.
    void setColorGenerator(Vector4fGenerator* generator);

private:
    std::unique_ptr<FloatGenerator> energyGenerator_;
    std::unique_ptr<Vector4fGenerator> colorGenerator_;
};

} // namespace Quor::Particles
