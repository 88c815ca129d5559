// A model made of particles that changes itself once per frame: an emitter makes
// particles, actions move and fade them in batches, a destroyer removes the spent ones and
// a shape draws them. The engine's geometry subsystem animates it once per frame, after the
// check pass, and it is drawn like any other model (with the translucent ones when its shape
// is not opaque). Positions in the particle vector are indices; a removal moves the last
// particle into the gap, so nothing is ever compacted.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include "engine/geometry/Animated.h"
#include "engine/geometry/ModelImpl.h"
#include "engine/particles/Action.h"
#include "engine/particles/Destroyer.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/Particle.h"
#include "engine/particles/Shape.h"

namespace Quor {
class FrameClock;
}

namespace Quor::Particles {

class ParticleSystem : public Geometry::ModelImpl, public Geometry::Animated {
public:
    // The particles are visited in runs of this many.
    static constexpr std::size_t BATCH_SIZE = 32;

    // Empty, without parts, damping 0; registered with the engine's geometry subsystem.
    ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // One frame: per batch the destroyer, then every action; then the emitter. When the
    // destroyer empties the system the emitter runs at once and the frame ends.
    void animate(const FrameClock& clock) override;

    void preRender() override {}
    // The shape's drawing of the particles; nothing without a shape.
    void draw() override;
    // Opaque without a shape, else as the shape says.
    bool isOpaque() const override;

    // The parts are owned; the part held before is deleted unless it is the same object.
    void setShape(Shape* part);
    void setEmitter(Emitter* part);
    void setDestroyer(Destroyer* part);
    // Appended to the actions, which run in the order they were added; owned.
    void addAction(Action* action);

    Shape* getShape() const { return shape_.get(); }
    Emitter* getEmitter() const { return emitter_.get(); }
    Destroyer* getDestroyer() const { return destroyer_.get(); }

    // A rate per second, read by the damping and gravity actions.
    void setDamping(float rate) { damping_ = rate; }
    float getDamping() const { return damping_; }

    std::size_t getParticleCount() const { return particles_.size(); }
    std::vector<Particle>& getParticles() { return particles_; }
    const std::vector<Particle>& getParticles() const { return particles_; }

    // Appends n particles for the emitter to fill in; returns the position of the first.
    std::size_t appendParticles(std::size_t n);
    // Removes the particle at p by moving the last one over it, so p now holds the former
    // last particle (or equals the new end). A batch end that was the end follows it; end
    // becomes the new end. True when no particle is left.
    bool removeParticle(std::size_t& p, std::size_t& batchEnd, std::size_t& end);

protected:
    // Deleted with its shape, emitter, destroyer and actions when the last reference goes.
    ~ParticleSystem() override;

private:
    std::vector<Particle> particles_;
    std::unique_ptr<Shape> shape_;
    std::unique_ptr<Emitter> emitter_;
    std::unique_ptr<Destroyer> destroyer_;
    std::vector<std::unique_ptr<Action>> actions_;
    float damping_ = 0.0f;
};

} // namespace Quor::Particles
