// The arcade throwing style: the player aims with sideways mouse motion, starts an automatic
// backswing with a left click and lets the forward swing go with a second left click when
// the power meter shows the right launch speed. A right click during the backswing returns
// the hand to rest and reopens aiming.
#pragma once
#include "game/throws/Throw.h"

namespace Vantor {

class ThrowArcade : public Throw {
public:
    enum Phase { AIMING = 0, BACKSWING = 1, FORWARD_SWING = 2 };

    ThrowArcade();
    ~ThrowArcade() override;

    bool update(float speedX, float speedY, bool leftPressed, bool rightPressed, float step,
                Quor::Vector3f& position, Quor::Vector3f& velocity,
                Quor::TQuaternion& orientation) override;
    // Back to aiming with the hand at rest, and a fresh random aim whose spread grows with
    // the skill (none at Easy).
    void reset() override;
    void setTarget(const Quor::Vector3f& start, const Quor::Vector3f& target) override;
    float getPower() override { return idealSpeed_; }
    // The speed at which a forward swing started now would leave the hand.
    float getLaunchSpeed() override;
    // The arcade has one tuning for the mouse and the touchpad.
    void configureForMouse() override;
    void configureForTouchpad() override;
    // Not clamped; sets the backswing's period, 1.25 s at skill 0 down to 0.85 s at skill 1.
    void setSkill(float skill) override;
    void setDifficultyEasy() override { setSkill(0.0f); }
    void setDifficultyMedium() override { setSkill(0.625f); }
    void setDifficultyHard() override { setSkill(1.0f); }
    const std::string& getHint() override;
    const std::string& getSecondHint() override;

    // The swing's speed when it moves forward, else 0; the argument plays no part.
    virtual float getSwingSpeed(float unused);
    virtual void setIdealSpeed(float speed) { idealSpeed_ = speed; }

    int getPhase() const { return phase_; }
    // Which pair of hint texts shows: 0 aim, 1 backswing, 2 forward swing, 3 too weak.
    int getHintIndex() const { return hintIndex_; }
    bool isReturning() const { return returning_; }
    float getIdealSpeed() const { return idealSpeed_; }
    float getHorizontalSpeed() const { return horizontalSpeed_; }
    float getSkill() const { return skill_; }
    float getPowerPeriod() const { return powerPeriod_; }
    float getSwingRate() const { return swingRate_; }
    float getSwing() const { return swing_; }
    float getAim() const { return aim_; }
    float getAimMin() const { return aimMin_; }
    float getAimMax() const { return aimMax_; }
    float getReleasePoint() const { return releasePoint_; }
    float getSwingLength() const { return swingLength_; }
    float getCurvature() const { return curvature_; }
    float getReturnDuration() const { return returnDuration_; }

private:
    void aimMotion(float speedX, float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                   Quor::TQuaternion& orientation);
    void backswing(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                   Quor::TQuaternion& orientation);
    // True once the swing reaches the release point.
    bool forwardSwing(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                      Quor::TQuaternion& orientation);
    void returnMotion(float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                      Quor::TQuaternion& orientation);
    // Runs the motion of the current phase; true when the forward swing lets go.
    bool runPhase(float speedX, float step, Quor::Vector3f& position, Quor::Vector3f& velocity,
                  Quor::TQuaternion& orientation);
    // The hand at swing distance s with the path's slope m, and the orientation for it.
    void placeHand(float s, float height, float slope, Quor::Vector3f& position,
                   Quor::TQuaternion& orientation) const;

    int phase_ = AIMING;
    int hintIndex_ = 0;
    float idealSpeed_ = -1.0f;
    float horizontalSpeed_ = -1.0f;
    float skill_ = 0.0f;
    float powerPeriod_ = 1.0f;
    float powerTime_ = 0.0f;
    float powerRate_ = 1.5707963705062866f;
    float swingRate_ = 0.0f;
    float releaseTime_ = 0.0f;
    float swingLength_ = 1.0f;
    float releasePoint_ = 0.6f;
    bool returning_ = false;
    float returnDuration_ = 0.75f;
    float returnTime_ = 0.0f;
    float swingSpeed_ = 0.0f;
    float swing_ = 0.0f;
    float startSpeed_ = 0.0f;
    float startSwing_ = 0.0f;
    float aim_ = 0.0f;
    float aimMax_ = 0.75f;
    float aimMin_ = -0.75f;
    float curvature_ = 1.5f;
};

} // namespace Vantor
