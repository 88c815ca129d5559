/*
 * Supplies what the throwing styles share: neutral defaults for the optional virtuals, filters for
 * input, and the ballistics and rotations of a launch. aimAt works out the launch speed and stores
 * the flight time, which getLaunchSpin then divides by, so a throw has to be aimed before its spin
 * is asked for.
 */
#include "game/throws/Throw.h"

#include "engine/io/Logger.h"
#include "engine/math/Constants.h"

#include <cmath>

namespace Vantor {

namespace {

const std::string THE_EMPTY_TEXT;
const std::string THE_SWING_HINT = "Move the mouse forward to throw the horseshoe ";
const std::string THE_SWING_SECOND_HINT = "Move the mouse smoothly and follow through ";

// The fastest hand a mouse may drive, in metres per second (about 28,000 pixels a second).
constexpr float MAX_MOUSE_SPEED = 10.0f;

// The launch speed when the launch line meets the target exactly.
constexpr float LEVEL_LAUNCH_SPEED = 5.0f;

} // namespace

Throw::Throw()
    : position_(0.0f, 2.5f, -2.2f),
      rotation_(Quor::TQuaternion::fromAxisAngle(-90.0f, Quor::THE_X_AXIS)) {}

Throw::~Throw() = default;

const Quor::Vector3f& Throw::getPosition() { return position_; }

const Quor::TQuaternion& Throw::getRotation() { return rotation_; }

void Throw::setTarget(const Quor::Vector3f&, const Quor::Vector3f&) {}

float Throw::getPower() { return 0.0f; }

void Throw::configureForMouse() {}

void Throw::configureForTouchpad() {}

const std::string& Throw::getHint() { return THE_EMPTY_TEXT; }

const std::string& Throw::getSecondHint() { return THE_EMPTY_TEXT; }

const std::string& Throw::swingHint() { return THE_SWING_HINT; }

const std::string& Throw::swingSecondHint() { return THE_SWING_SECOND_HINT; }

float Throw::getLaunchSpin() const {
    // Worked in double, pi as the single-precision 3.14.
    return float((double(spinTurns_) * 2.0 * double(3.14f) + 2.0) / double(flightTime_));
}

bool Throw::isRunningStep(float step) { return step > 0.0f && std::isfinite(step); }

float Throw::saneSpeed(float metresPerSecond) {
    // This test has to come first: fmin and fmax ignore a NaN operand, so a NaN would otherwise
    // come out as the full 10. A finite 25 becomes 10, and -25 becomes -10.
    if (!std::isfinite(metresPerSecond))
        return 0.0f;
    return std::fmax(-MAX_MOUSE_SPEED, std::fmin(MAX_MOUSE_SPEED, metresPerSecond));
}

float Throw::aimAt(const Quor::Vector3f& start, const Quor::Vector3f& target, float releasePoint,
                   float curvature, float pathFactor, float fallbackSpeed) {
    Quor::Vector3f direction = target - start;
    direction.z() = 0.0f;
    const float dist = direction.length();
    if (dist == 0.0f)
        direction.setZero();
    else
        direction *= 1.0f / dist;

    Quor::Vector3f release = start;
    release.addScaled(direction, releasePoint);
    release.z() += curvature * releasePoint * releasePoint;
    const float m = 2.0f * curvature * releasePoint;
    Quor::Vector3f across = target - release;
    across.z() = 0.0f;
    const float h = across.length();
    const float dz = target.z() - release.z();

    // How far the target lies below the launch line. Leaving with slope m, the horseshoe must fall
    // exactly this far over the distance h, which gives the speed below. Example: start (0, 0, 0),
    // target (0, 11, 0.5), releasePoint 1 and curvature 0.5 give m = 1, h = 10 and dz = 0, so the
    // speed is sqrt(2 * 9.8 * 100 / 20), about 9.9. A negative value makes the root NaN, which the
    // test further down catches.
    const float denominator = h * m - dz;
    float speed = LEVEL_LAUNCH_SPEED;
    if (denominator != 0.0f)
        speed = std::sqrt((m * m + 1.0f) * gravity_ * h * h / (2.0f * denominator));

    // A target above the launch line has no real speed, and one straight below the start
    // none that moves forward at all: both would leave the throw without a finite swing.
    if (!(dist > 0.0f) || !(speed > 0.0f) || !std::isfinite(speed)) {
        theLogger.print(3, "Throw can't reach its target; launching at ")
            .print(3, fallbackSpeed)
            .println(3);
        speed = fallbackSpeed;
        const float horizontal = speed / pathFactor;
        // With no distance to cover, the time is that of rising at horizontal * m and falling back
        // to the release height.
        flightTime_ = dist > 0.0f ? dist / horizontal : 2.0f * horizontal * m / gravity_;
        return speed;
    }
    // Dividing by pathFactor turns the speed along the sloped path into its horizontal part.
    flightTime_ = dist / (speed / pathFactor);
    return speed;
}

// The angle is negated because a positive turn about z swings +y to the left, while a positive aim
// points right.
Quor::TQuaternion Throw::aimedRotation(float aim) {
    Quor::TQuaternion q =
        Quor::TQuaternion::fromAxisAngle(-aim * Quor::RADIANS_TO_DEGREES, Quor::THE_Z_AXIS) *
        Quor::TQuaternion::fromAxisAngle(-90.0f, Quor::THE_X_AXIS);
    q.normalize();
    return q;
}

Quor::TQuaternion Throw::handRotation(float aim, float slope) {
    // The horizontal axis at right angles to the aim; at an aim of 0 it is the x axis. Turning
    // about it raises the front, by 45 degrees for a slope of 1.
    const Quor::Vector3f across(std::cos(aim), -std::sin(aim), 0.0f);
    Quor::TQuaternion q =
        Quor::TQuaternion::fromAxisAngle(std::atan(slope) * Quor::RADIANS_TO_DEGREES, across) *
        aimedRotation(aim);
    q.normalize();
    return q;
}

} // namespace Vantor
