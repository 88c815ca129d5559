// The motion-controller throwing style: the arm swings as a pendulum driven by the
// acceleration the engine's motion controller reports, and lets go when the controller's
// button 0 is released or the arm passes its forward limit. The player makes it only when
// the engine has a motion controller.
#pragma once
#include "game/throws/Throw.h"

namespace Vantor {

class ThrowMotionController : public Throw {
public:
    // Whether the engine has a motion controller to throw with (a deferred one is made now).
    static bool isAvailable();

    ThrowMotionController();
    ~ThrowMotionController() override;

    // The rest place from the controller's tilt; also sets the arm to that angle, at rest.
    const Quor::Vector3f& getPosition() override;
    const Quor::TQuaternion& getRotation() override;
    // The mouse arguments play no part.
    bool update(float speedX, float speedY, bool leftPressed, bool rightPressed, float step,
                Quor::Vector3f& position, Quor::Vector3f& velocity,
                Quor::TQuaternion& orientation) override;
    void reset() override;
    float getLaunchSpeed() override { return 0.0f; }
    // The style has no skill: the difficulty changes nothing.
    void setSkill(float) override {}
    void setDifficultyEasy() override { setSkill(0.4f); }
    void setDifficultyMedium() override { setSkill(0.7f); }
    void setDifficultyHard() override { setSkill(1.0f); }
    const std::string& getHint() override;
    const std::string& getSecondHint() override;

    // The arm's angle in radians (0 hanging straight down, positive forward) and speed.
    float getArmAngle() const { return armAngle_; }
    float getArmSpeed() const { return armSpeed_; }
    float getArmLength() const { return armLength_; }
    float getArmAngleMin() const { return armAngleMin_; }
    float getArmAngleMax() const { return armAngleMax_; }

private:
    void writePose(float angle, Quor::Vector3f& position, Quor::Vector3f& velocity,
                   Quor::TQuaternion& orientation) const;

    float armLength_ = 0.75f;
    float armSpeed_ = 0.0f;
    float armAngle_ = 0.0f;
    float armAngleMax_ = 1.1f;
    float armAngleMin_ = -1.1f;
    Quor::Vector3f restPosition_;
    Quor::TQuaternion restRotation_;
};

} // namespace Vantor
