#include "engine/particles/Emitter.h"

#include "engine/math/ConstantFloat.h"
#include "engine/math/Constants.h"
#include "engine/particles/Particle.h"

namespace Quor::Particles {

Emitter::Emitter()
    : energyGenerator(new ConstantFloat(0.0f)),
      colorGenerator(new ConstantVector4f(theOpaqueWhite)) {}

Emitter::~Emitter() = default;

void Emitter::initParticle(Particle& particle) {
    particle.position = theZeroVector;
    particle.spare = theZeroVector;
    particle.velocity = theZeroVector;
    particle.color = theOpaqueWhite;
    particle.energy = 0.0f;
    colorGenerator->next(particle.color);
    particle.energy = energyGenerator->next();
}

void Emitter::setColorGenerator(Vector4fGenerator* generator) {
    if (generator != colorGenerator.get())
        colorGenerator.reset(generator);
}

} // namespace Quor::Particles
