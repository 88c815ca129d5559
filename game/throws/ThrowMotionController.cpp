/*
 * Simulates the throwing arm as a pendulum whose angle and speed are carried from step to step.
 * getPosition sets the angle directly from the controller's tilt, while update advances it from
 * gravity and the measured acceleration and reports the release. getRotation reads the angle that
 * getPosition stores, so it has to be called after it to match the current tilt. The controller is
 * looked up anew on each use, and without one only gravity drives the arm.
 */
#include "game/throws/ThrowMotionController.h"

#include "engine/input/InputSubsystem.h"
#include "engine/input/MotionController.h"
#include "engine/math/Constants.h"

#include <cmath>

namespace Vantor {

namespace {

constexpr float HALF_PI = 1.5707963705062866f;
constexpr float TWO_PI = 6.2831855f;
// The flight time that sets the launch spin; this style has no target to time.
constexpr float FLIGHT_TIME = 2.0f;
// The largest acceleration a controller reports, in m/s^2: a reading of 1000 where 400 is
// one gravity.
constexpr float MAX_ACCELERATION = 1000.0f * 9.8f / 400.0f;

const Quor::Input::MotionController* theController() {
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    return input ? input->getMotionController() : nullptr;
}

// The controller's axes held to the range it can report; an axis that isn't finite reads 0.
Quor::Vector3f readAxes(const Quor::Input::MotionController* controller) {
    Quor::Vector3f axes;
    if (!controller)
        return axes;
    const Quor::Vector3f raw = controller->getAxes();
    // The test for finite values has to come before the limits: fmin and fmax return their other
    // argument when one is NaN, so a NaN would otherwise read as the full 24.5 m/s^2.
    for (int i = 0; i < 3; ++i)
        axes[i] = std::isfinite(raw[i])
                      ? std::fmax(-MAX_ACCELERATION, std::fmin(MAX_ACCELERATION, raw[i]))
                      : 0.0f;
    return axes;
}

} // namespace

bool ThrowMotionController::isAvailable() { return theController() != nullptr; }

ThrowMotionController::ThrowMotionController() { flightTime_ = FLIGHT_TIME; }

ThrowMotionController::~ThrowMotionController() = default;

const Quor::Vector3f& ThrowMotionController::getPosition() {
    const Quor::Vector3f axes = readAxes(theController());
    // A reading of 9.8 on y and 0 on z gives angle 0, an arm hanging straight down. With 9.8 on y
    // and -9.8 on z the angle is pi/4, which puts the hand 0.53 forward and 0.22 up before
    // position_ is added.
    const float tilt = HALF_PI - std::atan2(axes.y(), -axes.z());
    const float angle = std::fmax(armAngleMin_, std::fmin(armAngleMax_, tilt));
    restPosition_ = Quor::Vector3f(0.0f, std::sin(angle) * armLength_,
                                   armLength_ - std::cos(angle) * armLength_) +
                    position_;
    armAngle_ = angle;
    armSpeed_ = 0.0f;
    return restPosition_;
}

const Quor::TQuaternion& ThrowMotionController::getRotation() {
    restRotation_ = Quor::TQuaternion::fromAxisAngle(
        (armAngle_ - HALF_PI) * Quor::RADIANS_TO_DEGREES, Quor::THE_X_AXIS);
    return restRotation_;
}

void ThrowMotionController::reset() { armSpeed_ = armAngle_ = 0.0f; }

const std::string& ThrowMotionController::getHint() { return swingHint(); }

const std::string& ThrowMotionController::getSecondHint() { return swingSecondHint(); }

void ThrowMotionController::writePose(float angle, Quor::Vector3f& position,
                                      Quor::Vector3f& velocity,
                                      Quor::TQuaternion& orientation) const {
    const float l = armLength_;
    position = Quor::Vector3f(0.0f, l * std::sin(angle), l * (1.0f - std::cos(angle)));
    // The first vector is the unit tangent of the arc, so the speed is 1.5 * 0.75 = 1.125 for each
    // radian per second of the arm.
    velocity = Quor::Vector3f(0.0f, std::cos(angle), std::sin(angle)) * (1.5f * l * armSpeed_);
    orientation =
        Quor::TQuaternion::fromAxisAngle(armAngle_ * Quor::RADIANS_TO_DEGREES, Quor::THE_X_AXIS) *
        Quor::TQuaternion::fromAxisAngle(-90.0f, Quor::THE_X_AXIS);
}

bool ThrowMotionController::update(float, float, bool, bool, float step, Quor::Vector3f& position,
                                   Quor::Vector3f& velocity, Quor::TQuaternion& orientation) {
    if (!isRunningStep(step)) {
        writePose(armAngle_, position, velocity, orientation);
        return false;
    }
    const Quor::Input::MotionController* controller = theController();
    bool released =
        controller && controller->getButtonCount() > 0 && controller->getButton(0).wasReleased();
    const Quor::Vector3f axes = readAxes(controller);

    // The arm is a pendulum that gravity pulls down and the controller's push drives.
    const float angle = armAngle_;
    // The sine makes gravity push back towards 0 from either side. A negative z reading drives the
    // arm forward.
    float push = -step * (gravity_ * std::sin(angle) + axes.z());
    // An arm resting on a limit takes no push further outward. The exact comparison works because
    // the clamp below stores the limit itself in armAngle_.
    if ((angle == armAngleMax_ && push > 0.0f) || (angle == armAngleMin_ && push < 0.0f))
        push = 0.0f;
    armSpeed_ += push;
    armAngle_ += armSpeed_ * step + 0.5f * push * step;
    if (armAngle_ > TWO_PI)
        armAngle_ -= TWO_PI;
    else if (armAngle_ < -TWO_PI)
        armAngle_ += TWO_PI;
    // Only the forward limit lets go of the horseshoe; the backward one just stops the arm.
    if (armAngle_ > armAngleMax_) {
        armAngle_ = armAngleMax_;
        released = true;
    } else if (armAngle_ < armAngleMin_) {
        armAngle_ = armAngleMin_;
    }
    writePose(angle, position, velocity, orientation);
    return released;
}

} // namespace Vantor
