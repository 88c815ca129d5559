// The "real" throwing style, for the mouse and for the touchpad: the hand follows the mouse
// like an underhand swing. Moving the mouse back (down the screen) draws the hand back,
// moving it forward swings it through, and the horseshoe leaves the hand when the swing
// passes the release point. Sideways motion turns the aim.
#pragma once
#include "game/throws/Throw.h"

#include "engine/math/TCircularAverage.h"

namespace Vantor {

class ThrowReal : public Throw {
public:
    // Tuned for the touchpad until configureForMouse is called.
    ThrowReal();
    ~ThrowReal() override;

    bool update(float speedX, float speedY, bool leftPressed, bool rightPressed, float step,
                Quor::Vector3f& position, Quor::Vector3f& velocity,
                Quor::TQuaternion& orientation) override;
    // Empties the speed averages and puts the hand back at the start of the swing, aimed
    // straight ahead.
    void reset() override;
    void setTarget(const Quor::Vector3f& start, const Quor::Vector3f& target) override;
    float getPower() override { return idealSpeed_; }
    // The mean of the last three mapped forward speeds (0 before any).
    float getLaunchSpeed() override;
    // Both read the system mouse speed, which scales the reference speed (10 is the norm).
    void configureForMouse() override;
    void configureForTouchpad() override;
    // Stored clamped to 0 .. 1.
    void setSkill(float skill) override;
    void setDifficultyEasy() override { setSkill(0.4f); }
    void setDifficultyMedium() override { setSkill(0.7f); }
    void setDifficultyHard() override { setSkill(1.0f); }
    const std::string& getHint() override;
    const std::string& getSecondHint() override;

    // The response curve from a mouse speed to a hand speed (m/s): a cubic ramp from 0 up to
    // half the reference speed, then a line of slope `skill` through (reference, ideal);
    // odd in its argument.
    virtual float mapSpeed(float speed);
    virtual void setIdealSpeed(float speed);
    // Moves the reference point of the curve; its blend points stay where they were.
    virtual void setReferenceSpeed(float speed);

    float getIdealSpeed() const { return idealSpeed_; }
    float getReferenceSpeed() const { return referenceSpeed_; }
    float getBlendStart() const { return blendStart_; }
    float getBlendEnd() const { return blendEnd_; }
    float getSkill() const { return skill_; }
    // How far the hand has travelled along the swing (forward positive) and its speed.
    float getSwing() const { return swing_; }
    float getSwingRate() const { return swingRate_; }
    float getAim() const { return aim_; }
    float getReleasePoint() const { return releasePoint_; }
    float getSwingMin() const { return swingMin_; }
    float getAimMin() const { return aimMin_; }
    float getAimMax() const { return aimMax_; }
    float getCurvature() const { return curvature_; }

private:
    struct Tuning;
    void configure(const Tuning& tuning);
    void recomputeCurve();
    // The height of the hand's path and its slope at swing distance s: the parabola c s^2 up
    // to the release point, the horseshoe's own flight past it.
    float pathHeight(float s) const;
    float pathSlope(float s) const;
    // Writes the hand's pose for the current swing and aim, moving sideways at sideSpeed.
    void writePose(float sideSpeed, Quor::Vector3f& position, Quor::Vector3f& velocity,
                   Quor::TQuaternion& orientation) const;

    float idealSpeed_ = 0.0f;
    float referenceSpeed_ = 0.0f;
    float blendStart_ = 0.0f;
    float blendEnd_ = 0.0f;
    float cubicA_ = 0.0f, cubicB_ = 0.0f, cubicC_ = 0.0f, cubicD_ = 0.0f;
    float skill_ = 0.0f;
    float lineOffset_ = 0.0f;
    float upperA_ = 0.0f, upperB_ = 0.0f, upperC_ = 0.0f;
    bool curveDirty_ = true;
    TCircularAverage<float, float> forwardSpeeds_;
    TCircularAverage<float, float> sideSpeeds_;
    float swing_ = 0.0f;
    float swingRate_ = 0.0f;
    float pathFactor_ = 1.0f;
    float aim_ = 0.0f;
    float releasePoint_ = 0.0f;
    float swingMin_ = 0.0f;
    float aimMax_ = 0.0f;
    float aimMin_ = 0.0f;
    float curvature_ = 0.0f;
    // The ideal speed the configuration gave, for a target setTarget can't reach.
    float configuredSpeed_ = 0.0f;
};

} // namespace Vantor
