// One thrown horseshoe: an actor of the level that shows the horseshoe's model and carries
// what the physics needs. Its collision outline is a flat U of four corners (open between
// the last and the first) sampled into 28 points; it has a mass and a diagonal inertia, a
// linear and an angular velocity in world space, the contacts of the next collision event
// and the resting contacts it keeps with the ground while it slides or rocks.
//
// Units are the level's: metres, seconds, radians; z points up and gravity pulls along -z.
// Between collision events the horseshoe moves with constant velocities (advance); once a
// frame the force step applies gravity, or the impulses that keep its resting points on
// the ground (applyForces).
#pragma once
#include "engine/entities/ConstructActor.h"
#include "engine/geometry/BufferMesh.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"
#include "game/entities/physics/Collision.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vantor::Entities {

// A contact found by the collision search for the next event. Ground contacts are kept in
// the height field's own space.
struct ContactEvent {
    float time = 0.0f;      // from the start of the searched interval
    int32_t triangle = -1;  // the ground triangle's index; -1 for the stake and the floor
    uint32_t point = 0;     // the sample point that touches
    Quor::Vector3f normal;  // of the surface touched
    float offset = 0.0f;    // normal . x + offset = 0 on that surface
    Quor::Vector3f vertexA; // the ground triangle, diagonal first
    Quor::Vector3f vertexB;
    Quor::Vector3f vertexC;
};

// A ground contact that lasts from step to step, in world space.
struct RestingContact {
    uint32_t point = 0;
    Quor::Vector3f normal;
    float offset = 0.0f;
    Quor::Vector3f vertexA;
    Quor::Vector3f vertexB;
    Quor::Vector3f vertexC;
};

class Horseshoe : public Quor::Entities::ConstructActor {
public:
    static constexpr float MASS = 10.1f;
    static constexpr float CONTACT_TIME_LIMIT = 5.0f;
    static constexpr uint32_t MAX_PENDING_CONTACTS = 3;
    // Points per sampled edge, the corners included.
    static constexpr uint32_t EDGE_SAMPLES = 10;
    // The corners, and the points between them on the three sides.
    static constexpr uint32_t SAMPLE_COUNT = 4 + 3 * (EDGE_SAMPLES - 2);
    static constexpr float OUTLINE_WIDTH = 6.0f;

    // The model's placement inside the horseshoe and the uniform scale of the horseshoe;
    // makes the shadow buffer through the engine's render context.
    Horseshoe(const Quor::Transform& placement, float scale);
    ~Horseshoe() override;

    // The horseshoe keeps its previous placement itself, at each flight step.
    void storePreviousTransform() override {}
    // The model in its placement; without a model, the outline in the horseshoe's colour.
    void renderContents() override;

    const Quor::Vector3f& getVelocity() const { return velocity_; }
    void setVelocity(const Quor::Vector3f& velocity) { velocity_ = velocity; }
    const Quor::Vector3f& getAngularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Quor::Vector3f& spin) { angularVelocity_ = spin; }
    bool isInFlight() const { return inFlight_; }
    void setInFlight() { inFlight_ = true; }
    void clearInFlight() { inFlight_ = false; }

    float getMass() const { return mass_; }
    float getGravity() const { return gravity_; }
    float getLength() const { return length_; }
    const Quor::Matrix33f& getInertia() const { return inertia_; }
    const Quor::Matrix33f& getInverseInertia() const { return inverseInertia_; }
    const std::vector<Quor::Vector3f>& getHullCorners() const { return hullCorners_; }
    const std::vector<Quor::Vector3f>& getSamplePoints() const { return samplePoints_; }
    float getSampleSpacing() const { return sampleSpacing_; }
    const BoundingSphere& getBoundingSphere() const { return boundingSphere_; }
    const Quor::Transform& getModelPlacement() const { return modelPlacement_; }

    int32_t getOwner() const { return owner_; }
    void setOwner(int32_t owner) { owner_ = owner; }
    const Quor::Vector3f& getColour() const { return colour_; }
    void setColour(const Quor::Vector3f& colour) { colour_ = colour; }
    const Quor::Vector3f& getRestPosition() const { return restPosition_; }
    void setRestPosition(const Quor::Vector3f& position) { restPosition_ = position; }
    const Quor::TQuaternion& getRestRotation() const { return restRotation_; }
    Quor::Graphics::VertexBuffer* getRenderBuffer() const { return renderBuffer_.get(); }
    // How many of the render buffer's vertices the shadow uses; the buffer may hold more.
    uint32_t getShadowVertexCount() const { return shadowVertexCount_; }
    void setShadowVertexCount(uint32_t count) { shadowVertexCount_ = count; }

    float getContactTime() const { return contactTime_; }

    // ---- The contacts of the next event: those of the earliest time, at most three.

    void resetPendingContacts();
    uint32_t getPendingContactCount() const { return pendingContactCount_; }
    const ContactEvent& getPendingContact(uint32_t index) const { return pendingContacts_[index]; }
    // An earlier contact restarts the set with itself alone (whatever point it names); one
    // of the same time joins it unless its point is there already or three are; a later
    // one, or one of a point that rests on the ground, is ignored.
    void addPendingContact(const ContactEvent& contact);

    // ---- The resting contacts.

    bool hasRestingContact(uint32_t point) const;
    uint32_t getRestingContactCount() const { return uint32_t(restingContacts_.size()); }
    const RestingContact& getRestingContact(uint32_t index) const {
        return restingContacts_[index];
    }
    void addRestingContact(uint32_t point, const Quor::Vector3f& normal, float offset,
                           const Quor::Vector3f& a, const Quor::Vector3f& b,
                           const Quor::Vector3f& c);
    void clearRestingContacts() { restingContacts_.clear(); }

    // ---- Waiting, retrieval, stopping.

    // Still, not flying, at the rest position and rotation.
    void placeAtRest();
    // Starts the eased move back to the rest position and rotation.
    void returnToRest(float duration);
    // Three resting points or more hold the horseshoe still.
    void stopIfSupported();
    // No velocity, not flying; the contacts and the contact time stay.
    void stop();

    // ---- Motion.

    // Moves by the velocities over dt and lets go of at most one resting contact whose
    // point has left its triangle. Only while flying.
    void advance(float dt);
    // The force step over h: gravity, or the impulses that keep one or two resting points
    // where they are; three resting points, or contact for longer than the limit, stop the
    // horseshoe. Only while flying and for h > 0.
    void applyForces(float h);
    void dropLostContact();

    // The sample point in world space for the current placement.
    Quor::Vector3f samplePointInWorld(uint32_t index) const;
    // A vector turned from the horseshoe's own axes to the world's, and back.
    Quor::Vector3f toWorld(Quor::Vector3f bodyVector) const;
    Quor::Vector3f toBody(Quor::Vector3f worldVector) const;

    // ---- Impulses, in body space and over the mass.

    // The impulse at the body point p that changes p's velocity by du.
    Quor::Vector3f pointImpulse(const Quor::Vector3f& p, const Quor::Vector3f& du) const;
    // The impulses at two body points that change their velocities by du0 and du1 as far
    // as a rigid body can: exactly in every direction but along the line between them,
    // where the two can't move apart.
    void solveTwoPoints(const Quor::Vector3f& p0, const Quor::Vector3f& p1,
                        const Quor::Vector3f& du0, const Quor::Vector3f& du1, Quor::Vector3f& P0,
                        Quor::Vector3f& P1) const;
    // Adds the impulse P at the body point p to the velocities.
    void applyImpulse(const Quor::Vector3f& p, const Quor::Vector3f& P);

private:
    // Whether the contact time, grown by h, has passed its limit; the horseshoe is stopped
    // then.
    bool contactTimeRunsOut(float h);

    Quor::Transform modelPlacement_;
    std::unique_ptr<Quor::Graphics::VertexBuffer> renderBuffer_;
    uint32_t shadowVertexCount_ = 0;
    std::vector<Quor::Vector3f> hullCorners_;
    std::vector<Quor::Vector3f> samplePoints_;
    float sampleSpacing_ = 0.0f;
    int32_t owner_ = -1;
    Quor::Vector3f colour_{1.0f, 0.0f, 0.0f};
    Quor::Vector3f restPosition_{0.0f, -2.5f, 1.5f};
    Quor::TQuaternion restRotation_;
    BoundingSphere boundingSphere_;
    bool inFlight_ = false;
    float mass_ = MASS;
    float length_ = 0.0f;
    float gravity_ = 0.0f;
    Quor::Vector3f velocity_;
    Quor::Vector3f angularVelocity_;
    Quor::Matrix33f inertia_;
    Quor::Matrix33f inverseInertia_;
    uint32_t pendingContactCount_ = 0;
    ContactEvent pendingContacts_[MAX_PENDING_CONTACTS];
    float contactTimeLimit_ = CONTACT_TIME_LIMIT;
    float contactTime_ = 0.0f;
    std::vector<RestingContact> restingContacts_;
    // Shared by every horseshoe alive.
    Quor::Std::Ref<Quor::Geometry::BufferMesh> outline_;
};

} // namespace Vantor::Entities
