// The motion-controller style on a scripted controller: the rest place from the tilt, the
// pendulum, and the release on button 0 or past the forward limit.
#include "game/throws/ThrowMotionController.h"

#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/MotionController.h"

#include "tests/game/throws/ThrowTrace.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeJoysticks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorTest;
using Vantor::ThrowMotionController;

namespace {

constexpr float PI = 3.14159265f;
constexpr float STEP = 0.01f;

// An engine whose input is the system's, with the motion controller on the first joystick.
class ControllerFactory : public RecordingFactory {
public:
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override {
        auto* input = new Quor::Input::InputSubsystem_Win32;
        input->createDevice(Quor::Input::InputSubsystem::MOTION_CONTROLLER, nullptr);
        return input;
    }
};

class MotionControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        joysticks.devices.resize(1);
        Engine::createInstance(factory);
        ASSERT_NE(controller(), nullptr);
    }

    static Quor::Input::InputSubsystem* input() { return Quor::Input::InputSubsystem::ofEngine(); }
    static Quor::Input::MotionController* controller() {
        return input() ? input()->getMotionController() : nullptr;
    }

    // One frame of the controller: raw axes (400 is one gravity) and button 0.
    void hold(int x, int y, int z, bool button = false) {
        auto& state = joysticks.devices[0].state;
        state.x = x;
        state.y = y;
        state.z = z;
        state.buttons[0] = button ? 0x80 : 0;
        input()->update();
    }
    HandPose frame(int x, int y, int z, bool button = false) {
        hold(x, y, z, button);
        return runFrame(style, {0, 0, false, false, STEP});
    }

    FakeJoysticks joysticks;
    ControllerFactory factory;
    ThrowMotionController style;
};

} // namespace

TEST_F(MotionControllerTest, RestPlaceFollowsTheTilt) {
    const struct {
        int x, y, z;
        float angle;
    } cases[] = {
        {0, 400, 0, 0.0f},          // upright: the arm hangs straight down
        {123, 400, 0, 0.0f},        // the x axis plays no part
        {0, 400, -400, PI / 4},     // tipped forward
        {0, 400, 400, -PI / 4},     // tipped back
        {0, 0, -400, 1.1f},         // lying flat: held at the forward limit
        {0, 0, 400, -1.1f},         // face down: held at the back limit
        {0, 351, -192, 0.50054f},   //
        {0, 50000, -400, 0.38051f}, // an axis past its range reads its largest value
        {0, -400, 0, 1.1f},         // upside down and upright
        {0, -50000, 50000, 1.1f},   //
    };
    const float l = 0.75f;
    for (const auto& c : cases) {
        hold(c.x, c.y, c.z);
        const Quor::Vector3f rest = style.getPosition();
        EXPECT_NEAR(style.getArmAngle(), c.angle, 1e-4f) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(style.getArmSpeed(), 0.0f);
        expectNear(rest,
                   Quor::Vector3f(0.0f, l * std::sin(c.angle), l - l * std::cos(c.angle)) +
                       style.getBasePosition(),
                   1e-4f);
        // The horseshoe lies along the arm's tangent.
        expectNear(turned(style.getRotation(), {0, 0, 1}),
                   {0.0f, std::cos(c.angle), std::sin(c.angle)}, 1e-4f);
    }
}

TEST_F(MotionControllerTest, ArmSwingsAsAPendulum) {
    hold(0, 351, -192);
    style.getPosition();
    const float amplitude = style.getArmAngle();
    float previous = amplitude, lowest = amplitude, highest = amplitude;
    std::vector<float> upwardCrossings;
    for (int i = 1; i <= 500; ++i) {
        // Held upright, the controller adds no push.
        HandPose pose = frame(0, 400, 0);
        ASSERT_FALSE(pose.released) << i;
        // The pose is the arm's at the start of the frame.
        expectNear(pose.position,
                   {0.0f, 0.75f * std::sin(previous), 0.75f * (1 - std::cos(previous))}, 1e-5f);
        const float angle = style.getArmAngle();
        if (previous < 0.0f && angle >= 0.0f)
            upwardCrossings.push_back(i * STEP);
        lowest = std::fmin(lowest, angle);
        highest = std::fmax(highest, angle);
        previous = angle;
    }
    // The step loses a little of the swing each time.
    EXPECT_NEAR(lowest, -amplitude, 0.05f * amplitude);
    EXPECT_LE(highest, amplitude * 1.01f);
    // Period 2 pi / sqrt(g), a little longer at this amplitude: 2.038 s.
    ASSERT_GE(upwardCrossings.size(), 2u);
    EXPECT_NEAR(upwardCrossings[1] - upwardCrossings[0], 2.038f, 0.03f);
}

TEST_F(MotionControllerTest, VelocityFollowsTheArm) {
    hold(0, 400, -400);
    style.getPosition();
    HandPose pose;
    for (int i = 0; i < 20; ++i)
        pose = frame(0, 400, 0);
    const float before = style.getArmAngle();
    pose = frame(0, 400, 0);
    const float speed = style.getArmSpeed();
    ASSERT_LT(speed, -0.5f);
    expectNear(pose.velocity,
               Quor::Vector3f(0.0f, std::cos(before), std::sin(before)) * (1.5f * 0.75f * speed),
               1e-5f);
    // The orientation is the arm's new angle.
    expectNear(turned(pose.orientation, {0, 0, 1}),
               {0.0f, std::cos(style.getArmAngle()), std::sin(style.getArmAngle())}, 1e-5f);
}

TEST_F(MotionControllerTest, ReleasesWhenButtonZeroIsLetGo) {
    const struct {
        int y, z; // the tilt held throughout
    } tilts[] = {{400, 0}, {0, -1000}, {0, 1000}, {400, -400}};
    for (const auto& t : tilts) {
        hold(0, t.y, t.z);
        style.getPosition();
        style.reset();
        for (int i = 1; i <= 30; ++i) {
            HandPose pose = frame(0, t.y, t.z, true);
            ASSERT_TRUE(isFinite(pose));
            if (pose.released) {
                // Only the push past the forward limit may let go while the button is held.
                EXPECT_FLOAT_EQ(style.getArmAngle(), style.getArmAngleMax());
                break;
            }
        }
        style.reset();
        frame(0, t.y, t.z, true);
        EXPECT_TRUE(frame(0, 400, 0, false).released) << t.y << " " << t.z;
        EXPECT_FALSE(frame(0, 400, 0, false).released);
    }
}

TEST_F(MotionControllerTest, PushingPastTheForwardLimitReleases) {
    hold(0, 400, 0);
    style.getPosition();
    // Pushed forward as hard as the controller reads, then harder than it can read.
    for (int push : {-1000, -50000}) {
        style.reset();
        int released = 0;
        for (int i = 1; i <= 200 && !released; ++i) {
            HandPose pose = frame(0, 400, push);
            ASSERT_TRUE(isFinite(pose));
            EXPECT_LE(style.getArmAngle(), 1.1f);
            if (pose.released)
                released = i;
        }
        EXPECT_EQ(released, 31) << "push " << push;
        EXPECT_FLOAT_EQ(style.getArmAngle(), 1.1f);
    }
    // Pulled back, the arm stops at its back limit and never lets go.
    style.reset();
    for (int i = 1; i <= 300; ++i) {
        ASSERT_FALSE(frame(0, 400, 1000).released);
        EXPECT_GE(style.getArmAngle(), -1.1f);
    }
    EXPECT_FLOAT_EQ(style.getArmAngle(), -1.1f);
}

TEST(MotionControllerStyle, WithoutAControllerItStaysFinite) {
    ThrowMotionController style;
    EXPECT_TRUE(isFinite(style.getPosition()));
    for (int i = 0; i < 500; ++i) {
        HandPose pose = runFrame(style, {0, 0, true, true, STEP});
        ASSERT_TRUE(isFinite(pose));
        EXPECT_LE(std::fabs(style.getArmAngle()), 1.1f);
    }
}

TEST_F(MotionControllerTest, APausedFrameMovesNothingAndReleasesNothing) {
    hold(0, 400, -400);
    style.getPosition();
    HandPose before;
    for (int i = 0; i < 10; ++i)
        before = frame(0, 400, 0, true);
    const float angle = style.getArmAngle(), speed = style.getArmSpeed();
    for (float step : {0.0f, -0.01f, std::nanf("")}) {
        // The button goes up and the controller pushes hard, all while the game is paused.
        hold(0, 400, -1000, true);
        hold(0, 400, -1000, false);
        HandPose pose = runFrame(style, {0, 0, false, false, step});
        EXPECT_FALSE(pose.released) << step;
        EXPECT_EQ(style.getArmAngle(), angle);
        EXPECT_EQ(style.getArmSpeed(), speed);
        ASSERT_TRUE(isFinite(pose));
        expectNear(pose.velocity, before.velocity * 1.0f, 0.05f);
    }
}
