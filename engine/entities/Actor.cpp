/*
 * Places an actor in its level's tree, draws it there and moves it along an eased path.
 * Conversions to world space apply the actor's own placement, then the frame its parent gives it,
 * then the parent's placement, and so on up to the root; conversions to local space undo the same
 * steps from the root down. A move is set up by moveTo, advanced by updateMove and closed by
 * endMove, which clears its state. Changes to the placement set the dirty flag, which preUpdate
 * clears as it stores the previous placement.
 */
#include "engine/entities/Actor.h"

#include "engine/base/Engine.h"
#include "engine/entities/ActorParent.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/math/Constants.h"

namespace Quor::Entities {

namespace {

// The eased path: 4/3 of each ramp's time is lost against cruising the whole way, 2/3 of the
// first ramp's time against cruising from the start.
constexpr float RAMP_LOSS = 1.3333333f;
constexpr float RAMP_LEAD = 0.6666667f;

Transform childFrame(const ActorParent& parent, const Actor& child) {
    Transform frame;
    parent.getChildTransform(child.getId(), frame);
    return frame;
}

} // namespace

bool Actor::setParent(Parent* parent, int32_t index) {
    if (!Entity::setParent(parent, index))
        return false;
    // Kept so that the chain walks need no cast; it becomes null under a parent of another kind,
    // which ends the spatial chain here.
    actorParent_ = dynamic_cast<ActorParent*>(parent);
    return true;
}

ActorParent* Actor::getGrandparent() const {
    return actorParent_ ? actorParent_->getParent() : nullptr;
}

ActorParent* Actor::getGreatGrandparent() const {
    ActorParent* grandparent = getGrandparent();
    return grandparent ? grandparent->getParent() : nullptr;
}

void Actor::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (visible)
        onShow();
    else
        onHide();
}

void Actor::render() {
    if (!visible_)
        return;
    Engine* engine = Engine::getInstance();
    Graphics::RenderContext* context = engine ? engine->getRenderContext() : nullptr;
    if (!context)
        return;
    // The pop must match the push even when the contents move this actor.
    const Transform placed = transform_;
    context->pushTransform(Graphics::MatrixMode::VIEW, placed);
    renderContents();
    context->popTransform(Graphics::MatrixMode::VIEW, placed);
}

void Actor::getBounds(TBoundingBox<3, float>& box) const { box.invalidate(); }

void Actor::preUpdate() {
    dirty_ = false;
    storePreviousTransform();
}

void Actor::storePreviousTransform() { previousTransform_ = transform_; }

void Actor::localToWorldPoint(Vector3f& p) const {
    getTransform().transformPoint(p);
    const Actor* actor = this;
    while (const ActorParent* parent = actor->actorParent_) {
        childFrame(*parent, *actor).transformPoint(p);
        parent->getTransform().transformPoint(p);
        actor = parent;
    }
}

void Actor::worldToLocalPoint(Vector3f& p) const {
    // The recursion reaches the root before anything is undone, so the outermost placement comes
    // off first and this actor's own last.
    if (const ActorParent* parent = actorParent_) {
        parent->worldToLocalPoint(p);
        childFrame(*parent, *this).inverseTransformPoint(p);
    }
    getTransform().inverseTransformPoint(p);
}

void Actor::localToWorldRotation(TQuaternion& q) const {
    const Actor* actor = this;
    while (actor) {
        const Transform& own = actor->getTransform();
        if (own.hasRotation())
            q = own.getRotation() * q;
        const ActorParent* parent = actor->actorParent_;
        if (parent) {
            const Transform frame = childFrame(*parent, *actor);
            if (frame.hasRotation())
                q = frame.getRotation() * q;
        }
        actor = parent;
    }
}

void Actor::worldToLocalRotation(TQuaternion& q) const {
    if (const ActorParent* parent = actorParent_) {
        parent->worldToLocalRotation(q);
        const Transform frame = childFrame(*parent, *this);
        if (frame.hasRotation())
            q = frame.getRotation().conjugate() * q;
    }
    const Transform& own = getTransform();
    // The conjugate undoes a rotation only while the quaternion has unit length.
    if (own.hasRotation())
        q = own.getRotation().conjugate() * q;
}

// The parent's frame for this child is part of the chain, as in the point conversions, so
// that a matrix and a converted point always agree.
void Actor::getWorldMatrix(Matrix34f& out) const {
    const ActorParent* parent = actorParent_;
    if (!parent) {
        getTransform().toMatrix(out);
        return;
    }
    parent->getWorldMatrix(out);
    childFrame(*parent, *this).concatenate(out, out);
    getTransform().concatenate(out, out);
}

void Actor::getInverseWorldMatrix(Matrix34f& out) const {
    const ActorParent* parent = actorParent_;
    if (!parent) {
        getTransform().toInverseMatrix(out);
        return;
    }
    parent->getInverseWorldMatrix(out);
    const Transform frame = childFrame(*parent, *this);
    Matrix34f inverse;
    if (!frame.isIdentity()) {
        frame.toInverseMatrix(inverse);
        // Each inverse goes on the left, giving inverse(own) * inverse(frame) * inverse(parent
        // world), the reverse of the order in getWorldMatrix. Identity steps are skipped to save
        // the product.
        out.setProduct(inverse, out);
    }
    if (!getTransform().isIdentity()) {
        getTransform().toInverseMatrix(inverse);
        out.setProduct(inverse, out);
    }
}

void Actor::getWorldTransform(Transform& out) const {
    Matrix34f world;
    getWorldMatrix(world);
    out.setFromMatrix(world);
}

void Actor::followTerrain(Geometry::HeightField& field, const Matrix34f& parentWorld) {
    Vector3f w;
    parentWorld.transformPoint(w, transform_.getTranslation());
    Vector3f surface;
    if (!field.getSurfacePoint(Vector2f(w[0], w[1]), surface))
        return;
    Matrix34f inverse = parentWorld;
    // A rigid inverse holds only for rotation and translation, so parentWorld must carry no scale.
    inverse.invertRigid();
    Vector3f local;
    inverse.transformPoint(local, surface);
    TBoundingBox<3, float> box;
    getBounds(box);
    // Lifts the origin so that the bottom of the bounds touches the surface: a surface at 3 and a
    // box bottom at -0.5 give 3.5. With invalid bounds the origin itself is set on the surface.
    if (box.isValid())
        local[2] -= box.min[2];
    dirty_ = true;
    transform_.setTranslation(local);
}

void Actor::moveTo(const Vector3f& target, const TQuaternion& targetRotation, float duration) {
    startPosition_ = transform_.getTranslation();
    targetPosition_ = target;
    direction_ = target - startPosition_;
    distance_ = direction_.length();
    // A move that only turns still needs a path to ease along: a length of 1 lets s run from 0 to
    // 1 for the rotation, while the zero direction keeps the position still.
    if (distance_ == 0.0f) {
        direction_.setZero();
        distance_ = 1.0f;
        zeroDistance_ = true;
    } else {
        for (int i = 0; i < 3; ++i)
            direction_[i] /= distance_;
        zeroDistance_ = false;
    }
    startRotation_ = transform_.getRotation();
    targetRotation_ = targetRotation;
    duration_ = duration;
    moving_ = true;
    accelerationTime_ = ACCELERATION_FRACTION * duration;
    elapsed_ = 0.0f;
    // The two ramps together cost 0.4 of the duration, so the cruise must be faster than the plain
    // average: a distance of 6 in 10 seconds needs 6 / 10 / 0.6 = 1.
    cruiseSpeed_ = distance_ / duration / (1.0f - ACCELERATION_FRACTION * RAMP_LOSS);
}

void Actor::updateMove(float dt) {
    if (!moving_)
        return;
    elapsed_ += dt;
    const float ta = accelerationTime_, total = duration_, v = cruiseSpeed_, e = elapsed_;
    if (e >= total) {
        endMove();
        return;
    }
    // The speed grows with the square of time on the first ramp and falls the same way on the
    // last, and the three pieces meet. With distance 6, duration 10, ta 3 and v 1, s is 1 at e =
    // 3, 5 at e = 7 and approaches 6 at the end.
    float s;
    if (e < ta) {
        s = v * e * e * e / 3.0f / ta / ta;
    } else if (e < total - ta) {
        s = (e - ta * RAMP_LEAD) * v;
    } else {
        const float r = total - e;
        s = (total - ta * RAMP_LOSS) * v - v * r * r * r / 3.0f / ta / ta;
    }
    travelled_ = s;
    dirty_ = true;
    Vector3f& translation = transform_.editTranslation();
    // Rebuilt from the start position on each step, so rounding does not add up, but a translation
    // set from outside during a move is overwritten.
    translation = startPosition_;
    translation.addScaled(direction_, s);
    TQuaternion::slerp(transform_.editRotation(), startRotation_, targetRotation_, s / distance_);
    if (hop_ && !zeroDistance_) {
        // A parabola over the path: h is half the distance at the start, which gives no lift, and
        // 0 midway, which gives the full hop height. A turning move is excluded because its
        // distance of 1 is not a real path.
        const float h = distance_ * 0.5f - s;
        translation[2] += (1.0f - 4.0f * h * h / (distance_ * distance_)) * hopHeight_;
    }
}

void Actor::endMove() {
    dirty_ = true;
    // The exact target is written before the fields are cleared, so no rounding from the path
    // remains. The hop is cleared too and has to be set again for each move.
    transform_.editTranslation() = targetPosition_;
    transform_.editRotation() = targetRotation_;
    startPosition_.setZero();
    targetPosition_.setZero();
    direction_.setZero();
    startRotation_.setIdentity();
    targetRotation_.setIdentity();
    moving_ = false;
    hop_ = false;
    zeroDistance_ = false;
    hopHeight_ = 0.0f;
    duration_ = 0.0f;
    elapsed_ = 0.0f;
    accelerationTime_ = 0.0f;
    cruiseSpeed_ = 0.0f;
    travelled_ = 0.0f;
    distance_ = 0.0f;
}

} // namespace Quor::Entities
