// A throwing style: it turns what the player does with the mouse (or the motion controller)
// while throwing into the motion of the hand that holds the horseshoe and, at the release,
// into the launch. The throwing state calls update once a frame; positions and velocities
// are in the frame of the camera rig that holds the horseshoe (z up, an aim of 0 along +y),
// while setTarget takes world points.
#pragma once
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

#include <string>

namespace Vantor {

class Throw {
public:
    Throw();
    virtual ~Throw();
    Throw(const Throw&) = delete;
    Throw& operator=(const Throw&) = delete;

    // Where the held horseshoe rests before the throw, and how it is turned there.
    virtual const Quor::Vector3f& getPosition();
    virtual const Quor::TQuaternion& getRotation();
    // One frame of the throw: the mouse speeds in metres per second (x to the right, y down
    // the screen), the buttons pressed this frame, the game clock's step. Writes the hand's
    // position (an offset from getBasePosition), its velocity and the horseshoe's orientation;
    // true when the horseshoe leaves the hand, with the written velocity as its launch.
    // A step of 0 or less (the game paused) moves nothing and releases nothing.
    virtual bool update(float speedX, float speedY, bool leftPressed, bool rightPressed, float step,
                        Quor::Vector3f& position, Quor::Vector3f& velocity,
                        Quor::TQuaternion& orientation) = 0;
    // Readies the style for the next throw.
    virtual void reset() = 0;
    // Tunes the throw to carry the horseshoe from start to target (world points).
    virtual void setTarget(const Quor::Vector3f& start, const Quor::Vector3f& target);
    // The launch speed of a perfect throw: the power meter's reference line.
    virtual float getPower();
    // The launch speed the throw would have now, for the power meter.
    virtual float getLaunchSpeed() = 0;
    virtual void configureForMouse();
    virtual void configureForTouchpad();
    virtual void setSkill(float skill) = 0;
    virtual void setDifficultyEasy() = 0;
    virtual void setDifficultyMedium() = 0;
    virtual void setDifficultyHard() = 0;
    // The hint line and the hint title shown while the player throws.
    virtual const std::string& getHint();
    virtual const std::string& getSecondHint();

    float getMinimumLaunchSpeed() const { return minimumLaunchSpeed_; }
    void setMinimumLaunchSpeed(float speed) { minimumLaunchSpeed_ = speed; }
    // Set by a style in a frame in which its hint texts changed.
    bool getHintsChanged() const { return hintsChanged_; }
    void setHintsChanged(bool changed) { hintsChanged_ = changed; }
    void setRotation(const Quor::TQuaternion& rotation) { rotation_ = rotation; }

    // The base's own rest place, not a style's getPosition: the throwing state adds it to the
    // hand position that update writes.
    const Quor::Vector3f& getBasePosition() const { return position_; }
    // Seconds from the launch to the target, as setTarget found them.
    float getFlightTime() const { return flightTime_; }
    float getSpinTurns() const { return spinTurns_; }
    float getGravity() const { return gravity_; }
    // The spin about the rig's x axis given at launch, radians per second: the turns over the
    // flight time, and a little more.
    float getLaunchSpin() const;

protected:
    // Whether a frame's step moves the throw: positive and finite.
    static bool isRunningStep(float step);
    // A mouse speed fit to use: a speed that isn't finite counts as no motion, and a glitch
    // (a jump of thousands of pixels in one frame) is held to what a hand can do.
    static float saneSpeed(float metresPerSecond);
    // The launch speed that carries the horseshoe from the release point to the target:
    // the hand moves from start towards the target along the path c s^2 and lets go at
    // s = releasePoint with the slope 2 c releasePoint. pathFactor is the length of the
    // path's tangent (1, slope) there. Sets the flight time. When the target can't be
    // reached on that slope (above the launch line, or no horizontal distance) the launch
    // falls back to fallbackSpeed with a finite flight time, and says so in the log.
    float aimAt(const Quor::Vector3f& start, const Quor::Vector3f& target, float releasePoint,
                float curvature, float pathFactor, float fallbackSpeed);
    // The hints of the styles that swing the hand: a line and its title.
    static const std::string& swingHint();
    static const std::string& swingSecondHint();
    // The held horseshoe lying flat in the hand, turned about the vertical to an aim angle
    // (radians, positive to the right).
    static Quor::TQuaternion aimedRotation(float aim);
    // The same, then tilted up to the slope of the hand's path.
    static Quor::TQuaternion handRotation(float aim, float slope);

    Quor::Vector3f position_;
    Quor::TQuaternion rotation_;
    float minimumLaunchSpeed_ = 0.0f;
    float flightTime_ = -1.0f;
    float spinTurns_ = 1.1f;
    float gravity_ = 9.8f;
    bool hintsChanged_ = false;
};

} // namespace Vantor
