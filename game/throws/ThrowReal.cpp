/*
 * Makes the hand follow the mouse: mapSpeed turns the forward mouse speed into a hand speed, and
 * update averages that over a few samples, moves the swing by it and reports when the release
 * point is passed. The response curve depends on the skill, the ideal speed and the reference
 * speed. Their setters only mark it dirty, and mapSpeed rebuilds it before use. swingRate_ is the
 * horizontal speed, pathFactor_ times smaller than the speed along the path at the release point.
 */
#include "game/throws/ThrowReal.h"

#include "engine/input/Mouse.h"

#include <cmath>

namespace Vantor {

// pathFactorSquared has to be changed together with curvature and releasePoint. For the mouse, 2 *
// 1.25 * 0.85 = 2.125, and 1 + 2.125^2 = 5.515625.
struct ThrowReal::Tuning {
    float idealSpeed;
    float referenceSpeed; // at the system's default mouse speed
    float curvature;
    float releasePoint;
    float swingMin;
    float pathFactorSquared; // 1 + (2 curvature releasePoint)^2
};

namespace {

constexpr int SAMPLES = 3;
constexpr float AIM_LIMIT = 1.0f;
constexpr float INITIAL_SKILL = 0.5f;
// The system's mouse speed that the reference speeds are tuned for.
constexpr float DEFAULT_MOUSE_SPEED = 10.0f;

} // namespace

ThrowReal::ThrowReal() : forwardSpeeds_(SAMPLES), sideSpeeds_(SAMPLES) {
    curveDirty_ = true;
    configureForTouchpad();
}

ThrowReal::~ThrowReal() = default;

void ThrowReal::configureForMouse() {
    static const Tuning mouse = {10.5f, 0.2f, 1.25f, 0.85f, -0.5f, 5.515625f};
    configure(mouse);
}

void ThrowReal::configureForTouchpad() {
    static const Tuning touchpad = {3.0f, 0.1f, 1.45f, 0.65f, -0.15f, 4.553225040435791f};
    configure(touchpad);
}

void ThrowReal::configure(const Tuning& tuning) {
    idealSpeed_ = tuning.idealSpeed;
    configuredSpeed_ = tuning.idealSpeed;
    referenceSpeed_ = tuning.referenceSpeed;
    // A speed below 1 is no setting the system gives: the query failed.
    const int systemSpeed = Quor::Input::Mouse::getSystemSpeed();
    // A system speed of 20 doubles the mouse's reference speed from 0.2 to 0.4. The blend points
    // below are derived from the scaled value, so this has to come first.
    if (systemSpeed >= 1)
        referenceSpeed_ *= static_cast<float>(systemSpeed) / DEFAULT_MOUSE_SPEED;
    blendStart_ = referenceSpeed_ * 0.5f;
    blendEnd_ = referenceSpeed_ * 2.0f;
    curvature_ = tuning.curvature;
    releasePoint_ = tuning.releasePoint;
    swingMin_ = tuning.swingMin;
    aimMax_ = AIM_LIMIT;
    aimMin_ = -AIM_LIMIT;
    pathFactor_ = std::sqrt(tuning.pathFactorSquared);
    swingRate_ = idealSpeed_ / pathFactor_;
    setSkill(INITIAL_SKILL);
    recomputeCurve();
    reset();
}

void ThrowReal::reset() {
    forwardSpeeds_.reset();
    sideSpeeds_.reset();
    swing_ = 0.0f;
    aim_ = 0.0f;
}

float ThrowReal::getLaunchSpeed() { return forwardSpeeds_.getAverage(); }

// The skill is the slope of the curve's line. At 0 the line is flat, and mouse speeds from
// blendStart_ up all give the ideal speed; a higher skill lets the difference from the reference
// speed show.
void ThrowReal::setSkill(float skill) {
    skill_ = std::fmax(0.0f, std::fmin(1.0f, skill));
    curveDirty_ = true;
}

const std::string& ThrowReal::getHint() { return swingHint(); }

const std::string& ThrowReal::getSecondHint() { return swingSecondHint(); }

void ThrowReal::setIdealSpeed(float speed) {
    idealSpeed_ = speed;
    swingRate_ = speed / pathFactor_;
    curveDirty_ = true;
}

void ThrowReal::setReferenceSpeed(float speed) {
    referenceSpeed_ = speed;
    curveDirty_ = true;
}

void ThrowReal::recomputeCurve() {
    // The ramp starts at 0 with slope 0 and meets the line at blendStart with the line's
    // value and slope.
    const float b = blendStart_;
    // The line's value at the blend point. With the mouse tuning, skill 0.5 and a system speed of
    // 10, b is 0.1 and f1 is 10.45. The cubic then has a = -20850 and b = 3130, and at 0.1 it
    // gives -20.85 + 31.3 = 10.45.
    const float f1 = (b - referenceSpeed_) * skill_ + idealSpeed_;
    cubicA_ = (skill_ * b - 2.0f * f1) / (b * b * b);
    cubicB_ = (3.0f * f1 - skill_ * b) / (b * b);
    cubicC_ = 0.0f;
    cubicD_ = 0.0f;
    lineOffset_ = idealSpeed_ - skill_ * referenceSpeed_;
    // The piece above blendEnd_ gets the same slope and offset as the line, so the curve runs
    // straight on there.
    upperA_ = 0.0f;
    upperB_ = skill_;
    upperC_ = lineOffset_;
    curveDirty_ = false;
}

float ThrowReal::mapSpeed(float speed) {
    if (curveDirty_)
        recomputeCurve();
    const float y = std::fabs(speed);
    float r;
    if (y < blendStart_)
        r = ((cubicA_ * y + cubicB_) * y + cubicC_) * y + cubicD_;
    else if (y < blendEnd_)
        r = y * skill_ + lineOffset_;
    else
        r = (upperA_ * y + upperB_) * y + upperC_;
    // The curve is computed for the absolute speed and gets its sign back here, so a backward
    // stroke is mapped like a forward one.
    return speed < 0.0f ? -r : r;
}

float ThrowReal::pathHeight(float s) const {
    const float c = curvature_, t = releasePoint_;
    if (s <= t)
        return c * s * s;
    const float d = s - t;
    // Past the release point the path follows the tangent there, less the fall during the time d /
    // swingRate_ that the distance takes.
    float height = 2.0f * c * t * d + c * t * t;
    // A hand at rest past the release point has no flight to follow.
    if (swingRate_ != 0.0f)
        height -= (gravity_ * d * d * 0.5f / swingRate_) / swingRate_;
    return height;
}

float ThrowReal::pathSlope(float s) const {
    const float c = curvature_, t = releasePoint_;
    if (s <= t)
        return 2.0f * c * s;
    const float d = s - t;
    float slope = 2.0f * c * t;
    if (swingRate_ != 0.0f)
        slope -= (d * gravity_ / swingRate_) / swingRate_;
    return slope;
}

void ThrowReal::writePose(float sideSpeed, Quor::Vector3f& position, Quor::Vector3f& velocity,
                          Quor::TQuaternion& orientation) const {
    const float s = swing_, a = aim_, k = swingRate_;
    const float sinA = std::sin(a), cosA = std::cos(a);
    const float slope = pathSlope(s);
    position = Quor::Vector3f(sinA * s, cosA * s, pathHeight(s));
    // The forward part follows the path's slope, and the side speed is added at right angles to
    // the aim in the horizontal plane.
    velocity = Quor::Vector3f(sinA, cosA, slope) * k;
    velocity.addScaled(Quor::Vector3f(cosA, -sinA, 0.0f), sideSpeed);
    orientation = handRotation(a, slope);
}

bool ThrowReal::update(float speedX, float speedY, bool, bool, float step, Quor::Vector3f& position,
                       Quor::Vector3f& velocity, Quor::TQuaternion& orientation) {
    // A paused step adds no samples, so the averages go on from the last real motion.
    if (!isRunningStep(step)) {
        writePose(sideSpeeds_.getAverage(), position, velocity, orientation);
        return false;
    }
    // Moving the mouse away from the player (up the screen) swings the hand forward.
    forwardSpeeds_.addSample(mapSpeed(-saneSpeed(speedY)));
    sideSpeeds_.addSample(saneSpeed(speedX));
    const float forward = forwardSpeeds_.getAverage();
    const float side = sideSpeeds_.getAverage();

    // Dividing by the path factor gives the horizontal speed: with the mouse tuning, 10.5 / 2.35 =
    // 4.47. The swing is limited only at the back, so it can run past the release point.
    swingRate_ = forward / pathFactor_;
    swing_ += swingRate_ * step;
    if (swing_ < swingMin_)
        swing_ = swingMin_;
    const bool released = swing_ > releasePoint_;

    aim_ = std::fmax(aimMin_, std::fmin(aimMax_, aim_ + side * step));
    writePose(side, position, velocity, orientation);
    return released;
}

void ThrowReal::setTarget(const Quor::Vector3f& start, const Quor::Vector3f& target) {
    // The fallback is the configured speed and not idealSpeed_, which may still hold the result
    // for an earlier target.
    idealSpeed_ = aimAt(start, target, releasePoint_, curvature_, pathFactor_, configuredSpeed_);
    swingRate_ = idealSpeed_ / pathFactor_;
    recomputeCurve();
}

} // namespace Vantor
