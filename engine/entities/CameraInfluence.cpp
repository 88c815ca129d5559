/*
 * Turns an actor in steps: applyTo asks the influence for a target, and turnToward gives a
 * rotation part of the way there.
 */
#include "engine/entities/CameraInfluence.h"

#include "engine/entities/Actor.h"

namespace Quor::Entities {

void CameraInfluence::applyTo(Actor& actor) {
    TQuaternion target = actor.getTransform().getRotation();
    if (!influence(actor, target))
        return;
    const TQuaternion current = actor.getTransform().getRotation();
    actor.editTransform().editRotation() = turnToward(current, target);
}

TQuaternion CameraInfluence::turnToward(const TQuaternion& current, const TQuaternion& target) {
    const TQuaternion remaining = current.conjugate() * target;
    const float degrees = remaining.toAxisAngle().angle;
    // With 30 degrees left t is 0.3, so this call turns 9 degrees and leaves 21.
    const float t = degrees / 20.0f * 0.2f;
    TQuaternion out;
    TQuaternion::slerp(out, current, target, t);
    return out;
}

} // namespace Quor::Entities
