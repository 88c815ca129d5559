// A rotation written as an angle in degrees about an axis, the form used in files.
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor {

struct AxisAngle {
    float angle = 0.0f; // degrees
    Vector3f axis;      // as read; not necessarily of unit length

    constexpr AxisAngle() = default;
    constexpr AxisAngle(float degrees, const Vector3f& axisOfRotation)
        : angle(degrees), axis(axisOfRotation) {}
};

// Degrees to radians and back, in single precision.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float RADIANS_TO_DEGREES = 57.29578f;

} // namespace Quor
