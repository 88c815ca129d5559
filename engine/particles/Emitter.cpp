/*
 * Gives a new particle its starting state, with colour and energy drawn from replaceable
 * generators. The constructor installs constant ones, so initParticle can call both without a null
 * check.
 */
#include "engine/particles/Emitter.h"

#include "engine/math/ConstantFloat.h"
#include "engine/math/Constants.h"
#include "engine/particles/Particle.h"

namespace Quor::Particles {

Emitter::Emitter()
    : energyGenerator_(new ConstantFloat(0.0f)),
      colorGenerator_(new ConstantVector4f(THE_OPAQUE_WHITE)) {}

Emitter::~Emitter() = default;

void Emitter::initParticle(Particle& particle) {
    particle.position = THE_ZERO_VECTOR;
    particle.spare = THE_ZERO_VECTOR;
    particle.velocity = THE_ZERO_VECTOR;
    particle.color = THE_OPAQUE_WHITE;
    particle.energy = 0.0f;
    colorGenerator_->next(particle.color);
    particle.energy = energyGenerator_->next();
}

// Takes ownership of the generator. Passing the one already held does nothing, as resetting to it
// would delete the object still in use.
void Emitter::setColorGenerator(Vector4fGenerator* generator) {
    if (generator != colorGenerator_.get())
        colorGenerator_.reset(generator);
}

} // namespace Quor::Particles
