/*
 * Runs a one-shot effect from the actor's check pass. The first update builds the particle system
 * from the stored colour and velocity; later ones only look at its particle count, and the first
 * to find it at zero ends the actor. Rendering just passes through to the system and does nothing
 * before it exists. Colour is limited once, in the constructor, and velocity is read only while
 * the cloud is built, so it has to be set before the first update.
 */
#include "engine/effects/Dust.h"

#include <memory>

#include "engine/effects/CircleEmitter.h"
#include "engine/math/TBooleanOperatorExpression.h"
#include "engine/math/Vector4fGenerator.h"
#include "engine/particles/ApplyVelocity.h"
#include "engine/particles/Damping.h"
#include "engine/particles/DirectionalGravity.h"
#include "engine/particles/EnergyExpressionDestroyer.h"
#include "engine/particles/EnergyToAlpha.h"
#include "engine/particles/ModifyEnergy.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/Sprite.h"

namespace Quor::Effects {

namespace {

// The colour comes from a level file: keep it a colour (NaN counts as 0).
float clampComponent(float component) {
    // The negated test is what catches NaN: written as component <= 0, it would let NaN through to
    // the next line, which would turn it into 255.
    if (!(component > 0.0f))
        return 0.0f;
    return component < 255.0f ? component : 255.0f;
}

} // namespace

Dust::Dust(const Vector3f& dustColor)
    : color_(clampComponent(dustColor[0]), clampComponent(dustColor[1]),
             clampComponent(dustColor[2])) {}

Dust::~Dust() = default;

void Dust::setVelocity(const Vector3f& emissionVelocity) { velocity_ = emissionVelocity; }

bool Dust::update() {
    // The flag tells a cloud not yet made from one that has run out. The particles must have been
    // emitted before the second update, since a count of zero there ends the actor at once.
    if (started_) {
        if (particleSystem_ && particleSystem_->getParticleCount() > 0)
            return true;
        destroy(); // this object is gone from here on
        return false;
    }
    makeCloud();
    return true;
}

void Dust::renderContents() {
    if (particleSystem_)
        particleSystem_->render();
}

void Dust::makeCloud() {
    using namespace Particles;
    Std::Ref<ParticleSystem> system(new ParticleSystem());
    system->setDamping(DAMPING);
    system->setShape(new Sprite(POINT_SIZE, true));

    auto* emitter = new CircleEmitter(PARTICLE_COUNT, RING_RADIUS, TILT, velocity_);
    // Scales 0 to 255 down to 0 to 1, so a component of 51 becomes 0.2; alpha starts at full.
    emitter->setColorGenerator(new ConstantVector4f(
        Vector4f(static_cast<float>(color_[0] / 255.0), static_cast<float>(color_[1] / 255.0),
                 static_cast<float>(color_[2] / 255.0), 1.0f)));
    system->setEmitter(emitter);

    system->addAction(new Damping());
    system->addAction(new DirectionalGravity());
    system->addAction(new ApplyVelocity());
    system->addAction(new ModifyEnergy(-1.0f));
    system->addAction(new EnergyToAlpha(2.0f, 1.0f));

    // A particle goes when its energy is -0.5 or less, that is after half a second.
    system->setDestroyer(new EnergyExpressionDestroyer(
        -0.5f, std::make_unique<TBooleanOperatorExpression<float>>(
                   TBooleanOperatorExpression<float>::LESS_THAN_EQUAL)));

    particleSystem_ = system;
    started_ = true;
}

} // namespace Quor::Effects
