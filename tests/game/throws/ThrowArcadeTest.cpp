// The arcade style on recorded click traces: aiming, the backswing by skill, the release too
// weak or by the forward swing, the return on a right click, and the random aim.
#include "game/throws/ThrowArcade.h"

#include "engine/math/Random.h"

#include "tests/game/throws/ThrowTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace QuorTest;
using Vantor::ThrowArcade;

namespace {

// Frames of 1/128 s add up exactly, so phase ends fall on known frames.
constexpr float STEP = 1.0f / 128.0f;

// n frames; the left and right buttons are pressed in the frames listed (1-based).
std::vector<MouseFrame> clicks(int n, std::set<int> lefts, std::set<int> rights = {}) {
    std::vector<MouseFrame> frames;
    for (int i = 1; i <= n; ++i)
        frames.push_back({0, 0, lefts.count(i) > 0, rights.count(i) > 0, STEP});
    return frames;
}

// A throw at Easy at a stake 12 m ahead and 1 m below the start: ideal speed 11.0633 m/s.
class ArcadeTest : public ThrowTest {
protected:
    void SetUp() override {
        style.setDifficultyEasy();
        aim();
    }
    void aim() { style.setTarget({0.0f, 0.0f, 1.0f}, {0.0f, 12.0f, 0.0f}); }
    ThrowArcade style;
};

struct ClickCase {
    const char* name;
    void (ThrowArcade::*difficulty)();
    std::vector<MouseFrame> frames;
    int releaseFrame; // 0: none
    int phase, hintIndex;
    int hintChanges; // frames in which the hints changed
};

class ArcadeClicks : public ArcadeTest, public ::testing::WithParamInterface<ClickCase> {};

} // namespace

TEST_P(ArcadeClicks, PhasesFollowTheClicks) {
    const ClickCase& c = GetParam();
    (style.*c.difficulty)();
    int released = 0, changes = 0;
    for (size_t i = 0; i < c.frames.size() && !released; ++i) {
        HandPose pose = runFrame(style, c.frames[i]);
        ASSERT_TRUE(isFinite(pose)) << "frame " << i + 1;
        changes += style.getHintsChanged();
        if (pose.released)
            released = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(released, c.releaseFrame);
    EXPECT_EQ(style.getPhase(), c.phase);
    EXPECT_EQ(style.getHintIndex(), c.hintIndex);
    EXPECT_EQ(changes, c.hintChanges);
    EXPECT_FALSE(style.isReturning());
}

INSTANTIATE_TEST_SUITE_P(
    , ArcadeClicks,
    ::testing::Values(
        ClickCase{"NoClickKeepsAiming", &ThrowArcade::setDifficultyEasy, clicks(200, {}), 0, 0, 0,
                  0},
        ClickCase{"OneClickSwingsBackEndlessly", &ThrowArcade::setDifficultyEasy, clicks(1000, {1}),
                  0, 1, 1, 1},
        // 0.195 s into the backswing the estimate is 4 % of the ideal speed.
        ClickCase{"EarlySecondClickIsTooWeak", &ThrowArcade::setDifficultyEasy,
                  clicks(600, {1, 26}), 26, 1, 3, 2},
        // At one period the hand is half-way back and the estimate about the ideal speed.
        ClickCase{"SecondClickStartsTheForwardSwing", &ThrowArcade::setDifficultyEasy,
                  clicks(600, {1, 161}), 195, 2, 2, 2},
        ClickCase{"ForwardSwingAtHard", &ThrowArcade::setDifficultyHard, clicks(600, {1, 110}), 144,
                  2, 2, 2},
        ClickCase{"ClicksDuringTheForwardSwingChangeNothing", &ThrowArcade::setDifficultyEasy,
                  clicks(600, {1, 161, 165}, {170}), 195, 2, 2, 3},
        ClickCase{"RightClickWhileAimingDoesNothing", &ThrowArcade::setDifficultyEasy,
                  clicks(50, {}, {10}), 0, 0, 0, 0},
        // The return takes frames 65 to 160; the left clicks in it start nothing, the one
        // after it starts a new backswing.
        ClickCase{"RightClickReturnsThenAimingResumes", &ThrowArcade::setDifficultyEasy,
                  clicks(600, {1, 80, 120, 180}, {65}), 0, 1, 1, 5},
        ClickCase{"AfterTheReturnTheThrowGoesOn", &ThrowArcade::setDifficultyEasy,
                  clicks(600, {1, 80, 120, 180, 260}, {65}), 328, 2, 2, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeTest, RightClickReturnsTheHandToRestOverThreeQuartersOfASecond) {
    // One period into the backswing: half-way back and still moving back.
    runUntilRelease(style, clicks(160, {1}));
    const float swingAtClick = style.getSwing();
    ASSERT_NEAR(swingAtClick, -0.5f, 1e-3f);
    HandPose pose = runFrame(style, {0, 0, false, true, STEP});
    EXPECT_TRUE(style.isReturning());
    EXPECT_EQ(style.getPhase(), ThrowArcade::AIMING);
    EXPECT_EQ(style.getHintIndex(), 0);
    // The return leaves from where the hand was, at the speed it had.
    EXPECT_NEAR(style.getSwing(), swingAtClick - 0.628f * STEP, 1e-3f);
    for (int frame = 2; frame <= 95; ++frame) {
        pose = runFrame(style, {300, 0, false, false, STEP});
        ASSERT_TRUE(isFinite(pose));
        EXPECT_TRUE(style.isReturning()) << frame;
        EXPECT_GE(style.getSwing(), -0.6f) << frame;
        EXPECT_LE(style.getSwing(), 0.0f) << frame;
        EXPECT_EQ(style.getAim(), 0.0f) << "no aiming during the return";
    }
    EXPECT_NEAR(style.getSwing(), 0.0f, 1e-3f);
    // 96 frames: 0.75 s.
    pose = runFrame(style, {0, 0, false, false, STEP});
    EXPECT_FALSE(style.isReturning());
    expectNear(pose.position, {0, 0, 0}, 0.0f);
    expectNear(pose.velocity, {0, 0, 0}, 0.0f);
    EXPECT_EQ(style.getLaunchSpeed(), 0.0f);
    runFrame(style, {300, 0, false, false, STEP});
    EXPECT_GT(style.getAim(), 0.0f);
}

TEST_F(ArcadeTest, ForwardSwingLeavesTheHandAtTheEstimatedSpeed) {
    for (int clickFrame : {60, 100, 161, 250, 320}) {
        style.reset();
        aim();
        runUntilRelease(style, clicks(clickFrame - 1, {1}));
        const float estimate = style.getLaunchSpeed();
        HandPose pose;
        const int released = runUntilRelease(style, clicks(200, {1}), &pose);
        ASSERT_GT(released, 1) << "click " << clickFrame;
        // Only the part of the frame in which the swing crosses its lowest point is lost.
        EXPECT_NEAR(pose.velocity.length(), estimate, 1e-2f * estimate) << "click " << clickFrame;
        // The horseshoe leaves at the release point on the launch slope 2 c T = 1.8.
        expectNear(pose.position, {0.0f, style.getSwing(), 1.5f * 0.36f}, 1e-5f);
        EXPECT_NEAR(pose.velocity[2] / pose.velocity[1], 1.8f, 1e-5f);
    }
}

TEST_F(ArcadeTest, BackswingPeriodFollowsTheSkill) {
    struct Case {
        void (ThrowArcade::*difficulty)();
        float period;
    } cases[] = {{&ThrowArcade::setDifficultyEasy, 1.25f},
                 {&ThrowArcade::setDifficultyMedium, 1.0f},
                 {&ThrowArcade::setDifficultyHard, 0.85f}};
    for (const Case& c : cases) {
        (style.*c.difficulty)();
        EXPECT_FLOAT_EQ(style.getPowerPeriod(), c.period);
        style.reset();
        const float step = c.period / 100.0f;
        // One period: half-way back; two: at the deepest point; four: back at the start.
        const std::pair<int, float> marks[] = {{100, -0.5f}, {200, -1.0f}, {400, 0.0f}};
        int frame = 0;
        for (const auto& [at, swing] : marks) {
            for (; frame < at; ++frame)
                runFrame(style, {0, 0, frame == 0, false, step});
            EXPECT_NEAR(style.getSwing(), swing, 1e-3f) << "period " << c.period << " at " << at;
            if (at == 200) {
                EXPECT_NEAR(style.getLaunchSpeed(), 2.0f * style.getPower(), 1e-2f);
            }
        }
    }
}

TEST_F(ArcadeTest, AimFollowsSidewaysMotionWithinItsLimits) {
    // 0.1 m of travel turns the aim by 0.5 rad.
    const MouseFrame right{28.3465f, 0, false, false, STEP};
    runUntilRelease(style, repeat(right, 10));
    EXPECT_NEAR(style.getAim(), 0.5f, 1e-4f);
    runUntilRelease(style, repeat(right, 20));
    EXPECT_FLOAT_EQ(style.getAim(), 0.75f);
    // A jump of 10,000 pixels counts as a fast hand, not as a turn of thousands of radians.
    runUntilRelease(style, repeat({-1.0e4f, 0, false, false, STEP}, 3));
    EXPECT_NEAR(style.getAim(), 0.75f - 3 * 10.0f * 5.0f * STEP, 1e-5f);
    runUntilRelease(style, repeat({-1.0e4f, 0, false, false, STEP}, 2));
    EXPECT_FLOAT_EQ(style.getAim(), -0.75f);

    // The aim points the resting hand; in the backswing sideways motion no longer turns it.
    HandPose pose = runFrame(style, {0, 0, false, false, STEP});
    expectNear(turned(pose.orientation, {0, 0, 1}), {std::sin(-0.75f), std::cos(-0.75f), 0}, 1e-5f);
    runFrame(style, {0, 0, true, false, STEP});
    EXPECT_EQ(runUntilRelease(style, repeat(right, 40), &pose), 0);
    EXPECT_FLOAT_EQ(style.getAim(), -0.75f);
    EXPECT_NEAR(pose.position[0] / pose.position[1], std::tan(-0.75f), 1e-4f);
}

TEST_F(ArcadeTest, ResetDrawsTheAimSpreadBySkill) {
    // The first number after seeding with 1 is 41.
    const float r = 41.0f / 32768.0f;
    struct Case {
        void (ThrowArcade::*difficulty)();
        float aim;
    } cases[] = {{&ThrowArcade::setDifficultyEasy, 0.0f},
                 {&ThrowArcade::setDifficultyMedium, (2 * r - 1) * -0.75f * 0.625f},
                 {&ThrowArcade::setDifficultyHard, (2 * r - 1) * -0.75f}};
    for (const Case& c : cases) {
        (style.*c.difficulty)();
        Quor::srand(1);
        style.reset();
        EXPECT_NEAR(style.getAim(), c.aim, 1e-6f);
        // The resting horseshoe already points along the aim.
        expectNear(turned(style.getRotation(), {0, 0, 1}), {std::sin(c.aim), std::cos(c.aim), 0},
                   1e-5f);
    }
    // Easy throws straight whatever the draw; Hard stays within the aim's limits.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        Quor::srand(seed);
        style.setDifficultyEasy();
        style.reset();
        EXPECT_EQ(style.getAim(), 0.0f);
        style.setDifficultyHard();
        style.reset();
        EXPECT_LE(std::fabs(style.getAim()), 0.75f);
    }
}

TEST_F(ArcadeTest, ResetReturnsToAimingAndClearsTheMinimum) {
    runUntilRelease(style, clicks(170, {1, 161}));
    ASSERT_EQ(style.getPhase(), ThrowArcade::FORWARD_SWING);
    EXPECT_NEAR(style.getMinimumLaunchSpeed(), 0.15f * 11.06326f, 1e-3f);
    EXPECT_GT(style.getSwingSpeed(0.0f), 0.0f);
    style.reset();
    EXPECT_EQ(style.getPhase(), ThrowArcade::AIMING);
    EXPECT_EQ(style.getHintIndex(), 0);
    EXPECT_EQ(style.getSwing(), 0.0f);
    EXPECT_EQ(style.getMinimumLaunchSpeed(), 0.0f);
    EXPECT_EQ(style.getLaunchSpeed(), 0.0f);
    EXPECT_EQ(style.getSwingSpeed(0.0f), 0.0f);
}

TEST_F(ArcadeTest, HintTextsFollowThePhase) {
    const struct {
        std::vector<MouseFrame> frames;
        const char* hint;
        const char* second;
    } cases[] = {
        {{},
         "Move the mouse left or right to aim the horseshoe ",
         "Left click the mouse to start the backswing "},
        {clicks(1, {1}), "Left click the mouse when the power bar is at the correct height ",
         "Right click the mouse to reset your aim "},
        {clicks(160, {1}) + clicks(1, {1}), "Sit back and watch her fly ", ""},
        {clicks(2, {1, 2}), "Woah, too weak, better luck with the next one ", ""},
    };
    for (const auto& c : cases) {
        style.reset();
        aim();
        runUntilRelease(style, c.frames);
        EXPECT_EQ(style.getHint(), c.hint);
        EXPECT_EQ(style.getSecondHint(), c.second);
    }
}
