// Influences that turn an actor (with +z up) so that its local +y axis points at a target:
// the target comes from getTarget, and the last one found is kept for when it is gone.
#pragma once
#include "engine/entities/CameraInfluence.h"
#include "engine/entities/EntityHandle.h"
#include "engine/math/TVectorN.h"

namespace Quor::Entities {

class Actor;

class LookAt : public CameraInfluence {
public:
    // Answers whether the target is known now; a look at the last known target is still
    // proposed when it is not.
    bool influence(const Actor& actor, TQuaternion& out) override;
    // The target in world space.
    virtual bool getTarget(Vector3f& out) = 0;

    void setYaw(bool yaw) { yaw_ = yaw; }
    bool getYaw() const { return yaw_; }
    // Without yaw, pitch is used whatever this says.
    void setPitch(bool pitch) { pitch_ = pitch; }
    bool getPitch() const { return pitch_; }

    // The rotation that turns +y toward d, about z (yaw) and x (pitch). A direction along z
    // has no yaw of its own: the horizontal facing of current (its +y, or for an actor looking
    // straight along z, its +z) stands in; a direction of no length gives current itself.
    static TQuaternion lookRotation(const Vector3f& d, bool yaw, bool pitch,
                                    const TQuaternion& current);

private:
    Vector3f lastTarget_;
    bool hasLastTarget_ = false;
    bool yaw_ = true;
    bool pitch_ = true;
};

// Looks at an actor's origin while the actor lives.
class ActorLookAt : public LookAt {
public:
    explicit ActorLookAt(EntityHandle<Actor> target) : target_(target) {}

    bool getTarget(Vector3f& out) override;
    EntityHandle<Actor> getTargetHandle() const { return target_; }

private:
    EntityHandle<Actor> target_;
};

} // namespace Quor::Entities
