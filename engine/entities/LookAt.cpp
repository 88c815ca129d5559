#include "engine/entities/LookAt.h"

#include "engine/entities/Actor.h"
#include "engine/entities/ActorParent.h"
#include "engine/math/Constants.h"

#include <cmath>

namespace Quor::Entities {

namespace {

// Below this length a direction has no direction.
constexpr float TINY = 1e-6f;

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The horizontal part of v scaled to length 1; false when it has no length.
bool horizontal(Vector3f v, Vector3f& out) {
    v[2] = 0.0f;
    const float length = v.length();
    if (!(length > TINY))
        return false;
    out = v * (1.0f / length);
    return true;
}

} // namespace

TQuaternion LookAt::lookRotation(const Vector3f& d, bool yaw, bool pitch,
                                 const TQuaternion& current) {
    const float length = d.length();
    if (!(length > TINY))
        return current;
    const Vector3f unit = d * (1.0f / length);
    const float e = clamp(std::fabs(unit[2]), 0.0f, 1.0f);
    float pitchDegrees = std::asin(e) * RADIANS_TO_DEGREES;
    if (unit[2] < 0.0f)
        pitchDegrees = -pitchDegrees;

    Vector3f h;
    if (!horizontal(unit, h)) {
        Vector3f facing = THE_Y_AXIS;
        current.rotate(facing);
        if (!horizontal(facing, h)) {
            // Looking straight down, the actor's up shows where it faces; straight up, its
            // down does.
            Vector3f up = THE_Z_AXIS;
            current.rotate(up);
            if (facing[2] > 0.0f)
                up = -up;
            if (!horizontal(up, h))
                h = THE_Y_AXIS;
        }
    }
    const float c = clamp(h[1], -1.0f, 1.0f);
    float yawDegrees = std::acos(c) * RADIANS_TO_DEGREES;
    if (h[0] >= 0.0f)
        yawDegrees = -yawDegrees;

    const TQuaternion qPitch = TQuaternion::fromAxisAngle(pitchDegrees, THE_X_AXIS);
    const TQuaternion qYaw = TQuaternion::fromAxisAngle(yawDegrees, THE_Z_AXIS);
    if (!yaw)
        return qPitch;
    if (pitch)
        return qYaw * qPitch;
    return qYaw;
}

bool LookAt::influence(const Actor& actor, TQuaternion& out) {
    if (!yaw_ && !pitch_)
        return false;
    Vector3f p;
    const bool ok = getTarget(p);
    if (ok) {
        lastTarget_ = p;
        hasLastTarget_ = true;
    } else if (hasLastTarget_) {
        p = lastTarget_;
    } else {
        out = actor.getTransform().getRotation();
        return false;
    }
    // Into the frame the actor's own placement is given in: its parent's space and the
    // parent's placement of this child.
    if (const ActorParent* parent = actor.getParent()) {
        parent->worldToLocalPoint(p);
        Transform frame;
        parent->getChildTransform(actor.getId(), frame);
        frame.inverseTransformPoint(p);
    }
    const Vector3f d = p - actor.getTransform().getTranslation();
    const TQuaternion& current = actor.getTransform().getRotation();
    // At the target there is nothing to turn toward: the current rotation stands.
    out = lookRotation(d, yaw_, pitch_, current);
    if (out.dot(current) < 0.0f)
        out = TQuaternion(-out.w, -out.x, -out.y, -out.z);
    return ok;
}

bool ActorLookAt::getTarget(Vector3f& out) {
    Actor* target = target_.get();
    if (!target)
        return false;
    Vector3f origin = THE_ZERO_VECTOR;
    target->localToWorldPoint(origin);
    out = origin;
    return true;
}

} // namespace Quor::Entities
