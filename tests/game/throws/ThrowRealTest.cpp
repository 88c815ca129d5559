// The real mouse and touchpad style: its tuning and the system mouse speed, the response
// curve, and the swing on recorded mouse traces.
#include "game/throws/ThrowReal.h"

#include "tests/game/throws/ThrowTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace QuorTest;
using Vantor::ThrowReal;

namespace {

constexpr float NONE = std::numeric_limits<float>::quiet_NaN();

enum class Tuning { NEW, MOUSE, TOUCHPAD };

struct TuningCase {
    const char* name;
    Tuning tuning;
    int systemSpeed;
    float reference, blendStart, blendEnd, ideal, releasePoint, swingMin, curvature;
};

class ThrowRealTuning : public ThrowTest, public ::testing::WithParamInterface<TuningCase> {};

} // namespace

TEST_P(ThrowRealTuning, ScalesTheReferenceByTheSystemMouseSpeed) {
    const TuningCase& c = GetParam();
    host.speed = c.systemSpeed;
    ThrowReal style;
    if (c.tuning == Tuning::MOUSE)
        style.configureForMouse();
    else if (c.tuning == Tuning::TOUCHPAD)
        style.configureForTouchpad();
    EXPECT_FLOAT_EQ(style.getReferenceSpeed(), c.reference);
    EXPECT_FLOAT_EQ(style.getBlendStart(), c.blendStart);
    EXPECT_FLOAT_EQ(style.getBlendEnd(), c.blendEnd);
    EXPECT_FLOAT_EQ(style.getIdealSpeed(), c.ideal);
    EXPECT_FLOAT_EQ(style.getPower(), c.ideal);
    EXPECT_FLOAT_EQ(style.getReleasePoint(), c.releasePoint);
    EXPECT_FLOAT_EQ(style.getSwingMin(), c.swingMin);
    EXPECT_FLOAT_EQ(style.getCurvature(), c.curvature);
    EXPECT_FLOAT_EQ(style.getAimMin(), -1.0f);
    EXPECT_FLOAT_EQ(style.getAimMax(), 1.0f);
    EXPECT_FLOAT_EQ(style.getSkill(), 0.5f);
    // The curve's line passes through the (scaled) reference point.
    EXPECT_FLOAT_EQ(style.mapSpeed(c.reference), c.ideal);
}

INSTANTIATE_TEST_SUITE_P(
    , ThrowRealTuning,
    ::testing::Values(
        TuningCase{"NewIsTouchpad", Tuning::NEW, 10, 0.1f, 0.05f, 0.2f, 3.0f, 0.65f, -0.15f, 1.45f},
        TuningCase{"Mouse", Tuning::MOUSE, 10, 0.2f, 0.1f, 0.4f, 10.5f, 0.85f, -0.5f, 1.25f},
        TuningCase{"MouseAt20", Tuning::MOUSE, 20, 0.4f, 0.2f, 0.8f, 10.5f, 0.85f, -0.5f, 1.25f},
        TuningCase{"MouseAt5", Tuning::MOUSE, 5, 0.1f, 0.05f, 0.2f, 10.5f, 0.85f, -0.5f, 1.25f},
        // A speed the system can't give is a failed query: the reference stays unscaled.
        TuningCase{"MouseQueryFailed", Tuning::MOUSE, 0, 0.2f, 0.1f, 0.4f, 10.5f, 0.85f, -0.5f,
                   1.25f},
        TuningCase{"Touchpad", Tuning::TOUCHPAD, 10, 0.1f, 0.05f, 0.2f, 3.0f, 0.65f, -0.15f, 1.45f},
        TuningCase{"TouchpadAt20", Tuning::TOUCHPAD, 20, 0.2f, 0.1f, 0.4f, 3.0f, 0.65f, -0.15f,
                   1.45f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, ResponseCurveRampsThenFollowsALineThroughTheReferencePoint) {
    // The mouse tuning at the system's default speed: reference 0.2, blend 0.1 .. 0.4.
    struct Case {
        float skill, speed, expected;
    } cases[] = {
        {0.5f, 0.0f, 0.0f},        {0.5f, 0.05f, 5.21875f}, {0.5f, 0.1f, 10.45f},
        {0.5f, 0.2f, 10.5f},       {0.5f, 0.3f, 10.55f},    {0.5f, 1.0f, 10.9f},
        {0.5f, -0.05f, -5.21875f}, {0.5f, -0.3f, -10.55f},  {0.0f, 0.05f, 5.25f},
        {0.0f, 0.1f, 10.5f},       {0.0f, 0.3f, 10.5f},     {0.0f, 5.0f, 10.5f},
        {0.0f, -5.0f, -10.5f},     {1.0f, 0.3f, 10.6f},     {1.0f, 2.0f, 12.3f},
    };
    ThrowReal style;
    style.configureForMouse();
    for (const Case& c : cases) {
        style.setSkill(c.skill);
        EXPECT_NEAR(style.mapSpeed(c.speed), c.expected, 1e-4f)
            << "skill " << c.skill << " speed " << c.speed;
    }
}

TEST_F(ThrowTest, ResponseCurveAndItsSlopeAreContinuousAtTheBlendPoints) {
    ThrowReal style;
    style.configureForMouse();
    // One-sided slopes, extrapolated from steps of h and 2h to cancel the ramp's bend.
    const float h = 1e-3f;
    auto slopeBelow = [&](float x) {
        const float d1 = (style.mapSpeed(x) - style.mapSpeed(x - h)) / h;
        const float d2 = (style.mapSpeed(x) - style.mapSpeed(x - 2 * h)) / (2 * h);
        return 2 * d1 - d2;
    };
    auto slopeAbove = [&](float x) { return (style.mapSpeed(x + h) - style.mapSpeed(x)) / h; };
    for (float skill : {0.0f, 0.4f, 0.7f, 1.0f}) {
        style.setSkill(skill);
        for (float x : {style.getBlendStart(), style.getBlendEnd()}) {
            EXPECT_NEAR(style.mapSpeed(std::nextafter(x, 0.0f)), style.mapSpeed(x), 1e-4f)
                << "skill " << skill << " at " << x;
            EXPECT_NEAR(slopeBelow(x), skill, 0.05f) << "skill " << skill << " at " << x;
            EXPECT_NEAR(slopeAbove(x), skill, 0.05f) << "skill " << skill << " at " << x;
        }
    }
}

TEST_F(ThrowTest, SkillIsHeldToZeroToOne) {
    ThrowReal style;
    style.setSkill(1.7f);
    EXPECT_FLOAT_EQ(style.getSkill(), 1.0f);
    style.setSkill(-0.2f);
    EXPECT_FLOAT_EQ(style.getSkill(), 0.0f);
}

namespace {

const MouseFrame UP{0, -12}; // about 750 pixels a second up the screen
const MouseFrame DOWN{0, 12};
const MouseFrame STILL{0, 0};
const MouseFrame RIGHT{300, 0}; // 6.6 m/s sideways
const MouseFrame LEFT{-300, 0};

struct TraceCase {
    const char* name;
    std::vector<MouseFrame> frames;
    int releaseFrame; // 0: none
    float swing;      // at the end
    float aim;
};

class ThrowRealTrace : public ThrowTest, public ::testing::WithParamInterface<TraceCase> {};

} // namespace

// Expected swings from the mapped speed 10.5323 m/s of 12 pixels in 16 ms: 0.07175 a frame.
TEST_P(ThrowRealTrace, SwingsFromTheMouse) {
    const TraceCase& c = GetParam();
    ThrowReal style;
    style.configureForMouse();
    HandPose last;
    EXPECT_EQ(runUntilRelease(style, c.frames, &last), c.releaseFrame);
    EXPECT_NEAR(style.getSwing(), c.swing, 1e-4f);
    EXPECT_NEAR(style.getAim(), c.aim, 1e-5f);
    EXPECT_TRUE(isFinite(last));
}

INSTANTIATE_TEST_SUITE_P(
    , ThrowRealTrace,
    ::testing::Values(
        TraceCase{"SteadyUpReleasesInFrame12", repeat(UP, 40), 12, 0.86105f, 0.0f},
        // Three still frames empty the average: the swing stops where it is.
        TraceCase{"StoppingFreezesTheSwing", repeat(UP, 5) + repeat(STILL, 10), 0, 0.43052f, 0.0f},
        TraceCase{"MovingDownStopsAtTheMinimum", repeat(DOWN, 40), 0, -0.5f, 0.0f},
        TraceCase{"BackThenForwardReleases", repeat(DOWN, 20) + repeat(UP, 40), 41, 0.88724f, 0.0f},
        TraceCase{"SidewaysTurnsTheAimToItsLimit", repeat(RIGHT, 15), 0, 0.0f, 1.0f},
        TraceCase{"SidewaysTheOtherWay", repeat(LEFT, 15), 0, 0.0f, -1.0f},
        TraceCase{"AimingDoesNotChangeTheSwing", repeat(MouseFrame{300, -12}, 40), 12, 0.86105f,
                  1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, ReleaseVelocityFollowsTheSwingAndTheAim) {
    ThrowReal style;
    style.configureForMouse();
    HandPose pose;
    ASSERT_EQ(runUntilRelease(style, repeat(UP, 40), &pose), 12);
    // The hand moves at 4.4846 m/s along the path, just past the release point, where the
    // horseshoe's own flight bends the slope from 2.125 to 2.1196.
    expectNear(pose.velocity, {0.0f, 4.48462f, 9.50567f}, 1e-3f);
    expectNear(pose.position, {0.0f, 0.86105f, 2.125f * 0.86105f - 1.25f * 0.7225f - 0.0f}, 2e-3f);
    // Tilted up along the slope, the horseshoe's forward axis points along the launch.
    Quor::Vector3f along = turned(pose.orientation, {0.0f, 0.0f, 1.0f});
    Quor::Vector3f launch = pose.velocity;
    launch.normalize();
    expectNear(along, launch, 1e-3f);

    // Sideways at the same time: the aim turns the swing, and the side speed adds across it.
    style.reset();
    ASSERT_EQ(runUntilRelease(style, repeat(MouseFrame{300, -12}, 40), &pose), 12);
    const float a = 1.0f, l = 6.61457f;
    expectNear(pose.position, {std::sin(a) * 0.86105f, std::cos(a) * 0.86105f, pose.position[2]},
               1e-3f);
    expectNear(pose.velocity,
               {4.48462f * std::sin(a) + l * std::cos(a), 4.48462f * std::cos(a) - l * std::sin(a),
                9.50567f},
               2e-3f);
}

TEST_F(ThrowTest, ReleaseIsStrictlyPastTheReleasePoint) {
    ThrowReal style;
    style.configureForMouse();
    // Skill 0 maps every speed above the ramp to the ideal speed; pick the ideal whose swing
    // rate covers exactly the release point in a one-second frame.
    style.setSkill(0.0f);
    const float target = style.getReleasePoint();
    float ideal = target * std::sqrt(5.515625f);
    for (int i = 0; i < 64 && (style.setIdealSpeed(ideal), style.getSwingRate() != target); ++i)
        ideal = std::nextafter(ideal, style.getSwingRate() < target ? 100.0f : 0.0f);
    ASSERT_EQ(style.getSwingRate(), target);

    HandPose pose = runFrame(style, {0.0f, -2834.65f, false, false, 1.0f});
    EXPECT_EQ(style.getSwing(), target);
    EXPECT_FALSE(pose.released);
    pose = runFrame(style, {0.0f, -2834.65f, false, false, 0.01f});
    EXPECT_TRUE(pose.released);
}

TEST_F(ThrowTest, LaunchSpeedIsTheMeanOfTheLastThreeFrames) {
    ThrowReal style;
    style.configureForMouse();
    EXPECT_EQ(style.getLaunchSpeed(), 0.0f);
    runFrame(style, STILL);
    runFrame(style, STILL);
    runFrame(style, UP);
    EXPECT_NEAR(style.getLaunchSpeed(), 10.53229f / 3.0f, 1e-4f);
    runFrame(style, UP);
    runFrame(style, UP);
    EXPECT_NEAR(style.getLaunchSpeed(), 10.53229f, 1e-4f);
    style.reset();
    EXPECT_EQ(style.getLaunchSpeed(), 0.0f);
    EXPECT_EQ(style.getSwing(), 0.0f);
}

TEST_F(ThrowTest, MouseAtTheReferenceSpeedLaunchesAtTheIdealSpeedForTheTarget) {
    for (int systemSpeed : {10, 20}) {
        host.speed = systemSpeed;
        ThrowReal style;
        style.configureForMouse();
        style.setTarget({0.0f, 0.0f, 1.0f}, {0.0f, 12.0f, 0.0f});
        const float pixels = style.getReferenceSpeed() * 0.016f * PIXELS_PER_METRE;
        HandPose pose;
        ASSERT_GT(runUntilRelease(style, repeat(MouseFrame{0, -pixels}, 100), &pose), 0);
        EXPECT_NEAR(pose.velocity.length(), style.getIdealSpeed(), 0.01f * style.getIdealSpeed())
            << "system mouse speed " << systemSpeed;
    }
}
