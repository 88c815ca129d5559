/*
 * Turns clicks and sideways mouse motion into a throw along a parabolic hand path, whose height is
 * the curvature times the square of the swing distance. update handles the clicks first, since
 * they choose the phase, and runPhase then moves the hand and writes its pose and velocity for
 * that phase. The backswing keeps copying its state into startSwing_ and startSpeed_, and both the
 * forward swing and the return to rest are computed from that copy. reset clears the weakest
 * launch speed that setTarget computes, so setTarget has to come after a reset for that limit to
 * count.
 */
#include "game/throws/ThrowArcade.h"

#include "engine/math/UniformRandomFloat.h"

#include <cmath>

namespace Vantor {

namespace {

constexpr float HALF_PI = 1.5707963705062866f;
// Radians of aim per metre of sideways mouse travel.
constexpr float AIM_PER_METRE = 5.0f;
// The part of the ideal launch speed at or below which a release from the backswing goes
// out too weak.
constexpr float WEAKEST_LAUNCH = 0.15f;
// The launch speed for a target that can't be reached on the launch slope.
constexpr float FALLBACK_SPEED = 5.0f;

struct HintPair {
    std::string hint;
    std::string second;
};

const HintPair THE_HINTS[4] = {
    {"Move the mouse left or right to aim the horseshoe ",
     "Left click the mouse to start the backswing "},
    {"Left click the mouse when the power bar is at the correct height ",
     "Right click the mouse to reset your aim "},
    {"Sit back and watch her fly ", ""},
    {"Woah, too weak, better luck with the next one ", ""},
};

// An index outside 0 to 3 gives the aiming texts. The pairs are static, so the references handed
// out by the hint getters stay valid between calls.
const HintPair& hintPair(int index) { return THE_HINTS[index >= 0 && index < 4 ? index : 0]; }

} // namespace

ThrowArcade::ThrowArcade() {
    hintIndex_ = 0;
    configureForMouse();
}

ThrowArcade::~ThrowArcade() = default;

// The order matters twice. setDifficultyEasy goes through setSkill and leaves a period of 1.25,
// which the two lines after it replace with 1. reset comes last because it draws the new aim from
// aimMin_ and skill_.
void ThrowArcade::configureForMouse() {
    curvature_ = 1.5f;
    idealSpeed_ = -1.0f;
    horizontalSpeed_ = -1.0f;
    setDifficultyEasy();
    powerPeriod_ = 1.0f;
    powerRate_ = HALF_PI;
    swingRate_ = 0.0f;
    swingLength_ = 1.0f;
    releasePoint_ = 0.6f;
    aimMax_ = 0.75f;
    aimMin_ = -0.75f;
    returnDuration_ = 0.75f;
    reset();
}

void ThrowArcade::configureForTouchpad() { configureForMouse(); }

// The period is the time for a quarter of the cosine cycle in backswing, so the hand is fully back
// after two periods and at 0 again after four. Skill 0.625 gives 1.25 - 0.25 = 1 s.
void ThrowArcade::setSkill(float skill) {
    skill_ = skill;
    powerPeriod_ = 1.25f - 0.4f * skill;
    powerRate_ = HALF_PI / powerPeriod_;
}

const std::string& ThrowArcade::getHint() { return hintPair(hintIndex_).hint; }

const std::string& ThrowArcade::getSecondHint() { return hintPair(hintIndex_).second; }

float ThrowArcade::getSwingSpeed(float) { return swingSpeed_ > 0.0f ? swingSpeed_ : 0.0f; }

void ThrowArcade::reset() {
    hintIndex_ = 0;
    minimumLaunchSpeed_ = 0.0f;
    returnTime_ = 0.0f;
    returning_ = false;
    swingSpeed_ = swing_ = 0.0f;
    phase_ = AIMING;
    startSpeed_ = startSwing_ = 0.0f;
    const float r = Quor::UniformRandomFloat().next();
    // With r between 0 and 1 the first factor covers -1 to 1. At skill 0.625 the aim then lies
    // within 0.75 * 0.625 = 0.469 radians of straight ahead.
    aim_ = (2.0f * r - 1.0f) * aimMin_ * skill_;
    rotation_ = aimedRotation(aim_);
}

void ThrowArcade::setTarget(const Quor::Vector3f& start, const Quor::Vector3f& target) {
    const float m = 2.0f * curvature_ * releasePoint_;
    // The ratio of speed along the path to horizontal speed at the release point. The slope there
    // is 2 * 1.5 * 0.6 = 1.8, which makes the ratio sqrt(1 + 3.24) = 2.06.
    const float pathFactor = std::sqrt(m * m + 1.0f);
    idealSpeed_ = aimAt(start, target, releasePoint_, curvature_, pathFactor, FALLBACK_SPEED);
    horizontalSpeed_ = idealSpeed_ / pathFactor;
    // A swing let go at rest from the full length back reaches rate times length, which is twice
    // the horizontal speed needed. The right moment is therefore near the middle of the backswing.
    // An ideal speed of 5 gives a horizontal speed of 2.43 and a rate of 4.86.
    swingRate_ = 2.0f * horizontalSpeed_ / swingLength_;
    minimumLaunchSpeed_ = idealSpeed_ * WEAKEST_LAUNCH;
}

// Harmonic motion keeps v^2 + (w s)^2 constant, so its root is the horizontal speed with which the
// hand will pass 0. The hand then coasts to the release point, where the path's slope adds the
// factor sqrt(1 + m0^2). During a return the live state is used, because the start values still
// hold the state at the right click.
float ThrowArcade::getLaunchSpeed() {
    const float m0 = 2.0f * curvature_ * releasePoint_;
    const float v = returning_ ? swingSpeed_ : startSpeed_;
    const float s = returning_ ? swing_ : startSwing_;
    const float w = swingRate_ * s;
    return std::sqrt((1.0f + m0 * m0) * (v * v + w * w));
}

bool ThrowArcade::update(float speedX, float, bool leftPressed, bool rightPressed, float step,
                         Quor::Vector3f& position, Quor::Vector3f& velocity,
                         Quor::TQuaternion& orientation) {
    hintsChanged_ = false;
    if (!isRunningStep(step)) {
        // Paused: the hand stays where it is and no click counts.
        runPhase(0.0f, 0.0f, position, velocity, orientation);
        return false;
    }
    bool released = false;
    if (leftPressed) {
        hintsChanged_ = true;
        switch (phase_) {
        case AIMING:
            powerTime_ = 0.0f;
            // A left click while the hand is still returning starts no backswing; the player has
            // to click again once it is at rest.
            if (!returning_) {
                phase_ = BACKSWING;
                hintIndex_ = 1;
            }
            break;
        case BACKSWING:
            if (getLaunchSpeed() <= minimumLaunchSpeed_) {
                // Let go from the backswing: the throw goes out too weak.
                released = true;
                hintIndex_ = 3;
            } else {
                phase_ = FORWARD_SWING;
                releaseTime_ = 0.0f;
                hintIndex_ = 2;
            }
            break;
        default:
            break;
        }
    }
    // returning_ is set only together with the AIMING phase, so a return never overlaps a
    // backswing. A left click in the same step that began the forward swing has already changed
    // the phase, and this right click then does nothing.
    if (rightPressed && phase_ == BACKSWING && !returning_) {
        returnTime_ = 0.0f;
        returning_ = true;
        phase_ = AIMING;
        hintsChanged_ = true;
        hintIndex_ = 0;
    }
    // The motion runs after the clicks, so a new phase already moves the hand in the step of its
    // click.
    if (runPhase(saneSpeed(speedX), step, position, velocity, orientation))
        released = true;
    return released;
}

bool ThrowArcade::runPhase(float speedX, float step, Quor::Vector3f& position,
                           Quor::Vector3f& velocity, Quor::TQuaternion& orientation) {
    switch (phase_) {
    case BACKSWING:
        backswing(step, position, velocity, orientation);
        return false;
    case FORWARD_SWING:
        return forwardSwing(step, position, velocity, orientation);
    default:
        if (returning_)
            returnMotion(step, position, velocity, orientation);
        else
            aimMotion(speedX, step, position, velocity, orientation);
        return false;
    }
}

void ThrowArcade::placeHand(float s, float height, float slope, Quor::Vector3f& position,
                            Quor::TQuaternion& orientation) const {
    position = Quor::Vector3f(std::sin(aim_) * s, std::cos(aim_) * s, height);
    orientation = handRotation(aim_, slope);
}

void ThrowArcade::aimMotion(float speedX, float step, Quor::Vector3f& position,
                            Quor::Vector3f& velocity, Quor::TQuaternion& orientation) {
    // Speed times step is the distance the mouse moved: 0.1 m/s for 0.5 s is 0.05 m and turns the
    // aim by 0.25 radians, until it stops at a limit.
    aim_ = std::fmax(aimMin_, std::fmin(aimMax_, aim_ + step * speedX * AIM_PER_METRE));
    // The hand rests while the player aims.
    position.setZero();
    velocity.setZero();
    orientation = aimedRotation(aim_);
}

void ThrowArcade::backswing(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                            Quor::TQuaternion& orientation) {
    // Back to -L and forward to 0 again, endlessly, until the player clicks.
    const float t = powerTime_ += step;
    const float w = powerRate_;
    const float halfLength = 0.5f * swingLength_;
    // Starts at 0 with no speed. With a length of 1 and a rate of pi/2 the hand is at -0.5 after 1
    // s, at -1 after 2 s and back at 0 after 4 s. The next line is the exact derivative.
    swing_ = -halfLength * (1.0f - std::cos(w * t));
    swingSpeed_ = -halfLength * w * std::sin(w * t);
    startSpeed_ = swingSpeed_;
    startSwing_ = swing_;
    const float m = 2.0f * curvature_ * swing_;
    placeHand(swing_, curvature_ * swing_ * swing_, m, position, orientation);
    velocity =
        Quor::Vector3f(std::sin(aim_), std::cos(aim_), m) * (swingSpeed_ * std::sqrt(1.0f + m * m));
}

bool ThrowArcade::forwardSwing(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                               Quor::TQuaternion& orientation) {
    const float t = releaseTime_ += step;
    const float w = swingRate_;
    // Behind 0 the position is computed from the time since the click, so step errors don't add
    // up. From 0 on, the hand coasts at the last speed found here. At the release point neither
    // branch applies, and further calls return true with the same pose.
    if (swing_ < 0.0f) {
        // A harmonic motion from the state at the click. Without a target (no frequency)
        // its limit is the straight motion at the start speed.
        const float sinTerm = w != 0.0f ? std::sin(w * t) / w : t;
        swing_ = startSwing_ * std::cos(w * t) + startSpeed_ * sinTerm;
        swingSpeed_ = startSpeed_ * std::cos(w * t) - w * startSwing_ * std::sin(w * t);
    } else if (swing_ < releasePoint_) {
        swing_ += step * swingSpeed_;
    }
    const bool released = swing_ >= releasePoint_;
    const float t0 = releasePoint_;
    // A long step can carry the swing past the release point. Slope and height are held at their
    // values there, 1.8 and 0.54, so the launch direction doesn't depend on the step size.
    const float m = 2.0f * curvature_ * (released ? t0 : swing_);
    const float height = released ? curvature_ * t0 * t0 : curvature_ * swing_ * swing_;
    placeHand(swing_, height, m, position, orientation);
    velocity = Quor::Vector3f(std::sin(aim_), std::cos(aim_), m) * swingSpeed_;
    return released;
}

void ThrowArcade::returnMotion(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                               Quor::TQuaternion& orientation) {
    // A cubic that leaves the state at the right click and comes to rest at 0.
    const float t = returnTime_ += step;
    const float d = returnDuration_;
    const float s0 = startSwing_, v0 = startSpeed_;
    // With u running from -d to 0, the curve u^2 (b + a u) has value s0 and slope v0 at the start,
    // and both are 0 at the end. From s0 = -1 at rest with d = 0.75, b is -5.33 and a is -4.74,
    // and halfway the hand is at -0.5.
    const float b = (3.0f * s0 + v0 * d) / (d * d);
    const float a = (2.0f * s0 + v0 * d) / (d * d * d);
    const float u = t - d;
    swing_ = u * u * (b + a * u);
    swingSpeed_ = u * (3.0f * a * u + 2.0f * b);
    // Past d the cubic would move away from 0 again, so the state is set to rest exactly and
    // aiming takes over from the next step.
    if (t >= d) {
        swing_ = 0.0f;
        swingSpeed_ = 0.0f;
        startSpeed_ = startSwing_ = 0.0f;
        returning_ = false;
    }
    const float m = 2.0f * curvature_ * swing_;
    placeHand(swing_, curvature_ * swing_ * swing_, m, position, orientation);
    velocity = Quor::Vector3f(std::sin(aim_), std::cos(aim_), m) * swingSpeed_;
}

} // namespace Vantor
