// One puff of dust, where a horseshoe hits the ground: on its first check pass the actor
// makes a particle system whose ring of coloured points bursts outwards and upwards, slows
// down and fades; on the first check pass after the last point is gone the actor destroys
// itself. The cloud is emitted and drawn in the frame it is made and first moves in the next.
//
// To raise one: make it with the colour, set its velocity and placement, and add it to the
// level as a child actor; it ends by itself.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

namespace Quor::Particles {
class ParticleSystem;
}

namespace Quor::Effects {

class Dust : public Entities::Actor {
public:
    static constexpr uint32_t PARTICLE_COUNT = 100;
    static constexpr float RING_RADIUS = 0.025f;
    static constexpr float TILT = 0.7853982f; // 45 degrees
    static constexpr float DAMPING = 8.0f;
    static constexpr float POINT_SIZE = 3.0f;

    // Red, green and blue from 0 to 255; a component outside that range is clamped to it.
    explicit Dust(const Vector3f& color);
    // Releases the cloud.
    ~Dust() override;

    // The emission velocity of the cloud still to be made (0, 0, 2 at first); its z is the
    // particles' speed. No effect once the cloud exists.
    void setVelocity(const Vector3f& velocity);

    // Makes the cloud on the first call. Afterwards true while a particle is left; when none
    // is, the actor destroys itself and false is returned.
    bool update() override;
    // Draws the cloud as a model.
    void renderContents() override;

    bool isStarted() const { return started_; }
    const Vector3f& getColor() const { return color_; }
    const Vector3f& getVelocity() const { return velocity_; }
    Particles::ParticleSystem* getParticleSystem() const { return particleSystem_.get(); }

private:
    void makeCloud();

    bool started_ = false;
    Vector3f color_;
    Vector3f velocity_{0.0f, 0.0f, 2.0f};
    Std::Ref<Particles::ParticleSystem> particleSystem_;
};

} // namespace Quor::Effects
