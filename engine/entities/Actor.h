// The placed, drawable entity: a local placement relative to its actor parent, the placement
// of the frame before, an eased move toward a target (optionally hopping) and placement on a
// terrain. Actors under actor parents form the spatial tree of a level.
#pragma once
#include "engine/entities/Entity.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"
#include "engine/math/Transform.h"

#include <cstdint>

namespace Quor::Geometry {
class HeightField;
}

namespace Quor::Entities {

class ActorParent;

class Actor : public Entity {
public:
    // Share of a move spent accelerating, and again decelerating.
    static constexpr float ACCELERATION_FRACTION = 0.3f;

    Actor() = default;

    // ---- Virtual operations, in their slot order.

    // The entity's own, then the parent seen as an actor parent when the parent changed.
    bool setParent(Parent* parent, int32_t index) override;
    virtual const Transform& getTransform() const { return transform_; }
    // Through this actor and every actor parent above it, each parent's placement of its
    // child included.
    virtual void localToWorldPoint(Vector3f& p) const;
    virtual void localToWorldRotation(TQuaternion& q) const;
    virtual void worldToLocalPoint(Vector3f& p) const;
    virtual void worldToLocalRotation(TQuaternion& q) const;
    // When visible: the placement pushed on the view stack around renderContents.
    virtual void render();
    virtual void moveTo(const Vector3f& target, const TQuaternion& targetRotation, float duration);
    // Advances a running move by dt seconds; the owner calls it with its frame step.
    virtual void updateMove(float dt);
    // In the actor's own space; invalid here.
    virtual void getBounds(TBoundingBox<3, float>& box) const;
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void storePreviousTransform();
    virtual void renderContents() {}
    // The same chain as the point conversions, as a matrix.
    virtual void getWorldMatrix(Matrix34f& out) const;
    virtual void getInverseWorldMatrix(Matrix34f& out) const;
    // Sets the actor down on the terrain under it (its bounds' bottom on the surface);
    // parentWorld places the actor's parent. Off the terrain nothing changes.
    virtual void followTerrain(Geometry::HeightField& field, const Matrix34f& parentWorld);

    // ---- The rest.

    // The first pass: the previous placement is the one of this moment.
    void preUpdate() override;

    Transform& editTransform() {
        dirty_ = true;
        return transform_;
    }
    void setTransform(const Transform& transform) {
        transform_ = transform;
        dirty_ = true;
    }
    const Transform& getPreviousTransform() const { return previousTransform_; }
    Transform& getPreviousTransform() { return previousTransform_; }
    bool isDirty() const { return dirty_; }

    // The actor parent; null at the top or under a parent that is not an actor parent.
    ActorParent* getParent() const { return actorParent_; }
    // Two and three actor parents up; null where the chain ends sooner.
    ActorParent* getGrandparent() const;
    ActorParent* getGreatGrandparent() const;

    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setFollowsTerrain(bool follows) { followsTerrain_ = follows; }
    bool getFollowsTerrain() const { return followsTerrain_; }
    void callFollowTerrain(Geometry::HeightField& field, const Matrix34f& parentWorld) {
        if (followsTerrain_)
            followTerrain(field, parentWorld);
    }

    void computeWorldMatrix(Matrix34f& out) const { getWorldMatrix(out); }
    void computeInverseWorldMatrix(Matrix34f& out) const { getInverseWorldMatrix(out); }
    void getWorldTransform(Transform& out) const;

    // The running move. The hop and its height are set by the caller after moveTo.
    bool isMoving() const { return moving_; }
    void setHop(bool hop) { hop_ = hop; }
    bool getHop() const { return hop_; }
    void setHopHeight(float height) { hopHeight_ = height; }
    float getHopHeight() const { return hopHeight_; }
    // The length of the move's path (1 for a move that only turns).
    float getDistance() const { return distance_; }
    float getTravelled() const { return travelled_; }

private:
    void endMove();

    ActorParent* actorParent_ = nullptr;
    bool visible_ = true;
    bool followsTerrain_ = true;
    bool dirty_ = false;
    Transform transform_;
    Transform previousTransform_;

    bool moving_ = false;
    bool zeroDistance_ = false;
    bool hop_ = false;
    Vector3f startPosition_;
    Vector3f targetPosition_;
    Vector3f direction_;
    TQuaternion startRotation_;
    TQuaternion targetRotation_;
    float hopHeight_ = 0.0f;
    float duration_ = 1.0f;
    float elapsed_ = 0.0f;
    float accelerationTime_ = 0.0f;
    float cruiseSpeed_ = 5.0f;
    float travelled_ = 0.0f;
    float distance_ = 0.0f;
};

} // namespace Quor::Entities
