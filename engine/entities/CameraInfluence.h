// Something that proposes an orientation for an actor (usually the camera), and the turn
// that moves the actor part of the way toward it.
#pragma once
#include "engine/math/TQuaternion.h"

namespace Quor::Entities {

class Actor;

class CameraInfluence {
public:
    virtual ~CameraInfluence() = default;
    // Whether this influence proposes an orientation for the actor, written to out.
    virtual bool influence(const Actor& actor, TQuaternion& out) = 0;

    // Turns the actor's rotation toward the proposal, when there is one.
    void applyTo(Actor& actor);
    // A share of the remaining turn equal to the remaining angle in degrees / 100: quick
    // when far off, gentle near the target.
    static TQuaternion turnToward(const TQuaternion& current, const TQuaternion& target);
};

} // namespace Quor::Entities
