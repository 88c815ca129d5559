// What every throwing style shares: the skill by difficulty, the aim at a target with its
// fall-backs, and frames that must not break a throw (a paused game clock, a mouse glitch).
#include "game/throws/ThrowArcade.h"
#include "game/throws/ThrowMotionController.h"
#include "game/throws/ThrowReal.h"

#include "engine/io/Logger.h"

#include "tests/game/throws/ThrowTrace.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace QuorTest;
using Vantor::Throw;
using Vantor::ThrowArcade;
using Vantor::ThrowMotionController;
using Vantor::ThrowReal;

namespace {

std::unique_ptr<ThrowReal> realMouse() {
    auto style = std::make_unique<ThrowReal>();
    style->configureForMouse();
    return style;
}

std::unique_ptr<ThrowReal> realTouchpad() {
    auto style = std::make_unique<ThrowReal>();
    style->configureForTouchpad();
    return style;
}

} // namespace

// The harder the difficulty, the more a mouse off the reference speed throws off the real
// style's launch: a mouse half again as fast adds the share of half the reference speed.
// The arcade's skill shows in its backswing and its aim (its own tests); the controller's
// style has no skill to set.
TEST_F(ThrowTest, DifficultySetsHowMuchAMouseOffTheReferenceSpeedCounts) {
    const struct {
        const char* name;
        void (Throw::*difficulty)();
        float share;
    } cases[] = {{"new", nullptr, 0.5f},
                 {"Easy", &Throw::setDifficultyEasy, 0.4f},
                 {"Medium", &Throw::setDifficultyMedium, 0.7f},
                 {"Hard", &Throw::setDifficultyHard, 1.0f}};
    ThrowReal real;
    ThrowMotionController controller;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.difficulty) {
            (real.*c.difficulty)();
            (controller.*c.difficulty)();
        }
        const float reference = real.getReferenceSpeed();
        for (float off : {0.5f, -0.25f})
            EXPECT_NEAR(real.mapSpeed(reference * (1 + off)) - real.mapSpeed(reference),
                        c.share * off * reference, 1e-5f)
                << off;
        EXPECT_EQ(controller.getPower(), 0.0f);
        EXPECT_EQ(controller.getLaunchSpeed(), 0.0f);
        EXPECT_FLOAT_EQ(controller.getFlightTime(), 2.0f);
    }
}

TEST_F(ThrowTest, NewStylesRestInTheHandUntargeted) {
    ThrowReal real;
    ThrowArcade arcade;
    ThrowMotionController controller;
    Throw* styles[] = {&real, &arcade, &controller};
    for (Throw* style : styles) {
        expectNear(style->getBasePosition(), {0.0f, 2.5f, -2.2f}, 0.0f);
        // Lying in the hand, pointing ahead.
        expectNear(turned(style->getRotation(), {0, 0, 1}), {0, 1, 0}, 1e-6f);
        EXPECT_EQ(style->getMinimumLaunchSpeed(), 0.0f);
        EXPECT_FALSE(style->getHintsChanged());
        EXPECT_FLOAT_EQ(style->getSpinTurns(), 1.1f);
        EXPECT_FLOAT_EQ(style->getGravity(), 9.8f);
    }
    expectNear(real.getPosition(), {0.0f, 2.5f, -2.2f}, 0.0f);
    EXPECT_FLOAT_EQ(real.getFlightTime(), -1.0f);
    EXPECT_FLOAT_EQ(arcade.getFlightTime(), -1.0f);
    EXPECT_FLOAT_EQ(arcade.getPower(), -1.0f);
    // Until a difficulty is set the arcade's backswing has a period of 1 s.
    EXPECT_FLOAT_EQ(arcade.getPowerPeriod(), 1.0f);
    // The controller's spin comes from its fixed flight time of 2 s.
    EXPECT_NEAR(controller.getLaunchSpin(), (1.1f * 2.0f * 3.14f + 2.0f) / 2.0f, 1e-5f);
    EXPECT_EQ(real.getHint(), "Move the mouse forward to throw the horseshoe ");
    EXPECT_EQ(real.getSecondHint(), "Move the mouse smoothly and follow through ");
    EXPECT_EQ(controller.getHint(), real.getHint());
    EXPECT_EQ(controller.getSecondHint(), real.getSecondHint());
}

namespace {

enum class Style { MOUSE, TOUCHPAD, ARCADE };

std::unique_ptr<Throw> make(Style style) {
    if (style == Style::MOUSE)
        return realMouse();
    if (style == Style::TOUCHPAD)
        return realTouchpad();
    return std::make_unique<ThrowArcade>();
}

// The release point and curvature a style aims with.
void launchPath(Throw& style, float& releasePoint, float& curvature) {
    if (auto* real = dynamic_cast<ThrowReal*>(&style)) {
        releasePoint = real->getReleasePoint();
        curvature = real->getCurvature();
    } else {
        auto& arcade = dynamic_cast<ThrowArcade&>(style);
        releasePoint = arcade.getReleasePoint();
        curvature = arcade.getCurvature();
    }
}

struct TargetCase {
    const char* name;
    Style style;
    Quor::Vector3f start, target;
    float fallback; // 0: the target is reachable
};

class ThrowTarget : public ThrowTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    LogCapture log{4};
};

} // namespace

TEST_P(ThrowTarget, LaunchCarriesTheHorseshoeToTheTarget) {
    const TargetCase& c = GetParam();
    auto style = make(c.style);
    log.text.clear();
    style->setTarget(c.start, c.target);
    const float speed = style->getPower();
    EXPECT_TRUE(std::isfinite(style->getFlightTime()));
    EXPECT_GT(style->getFlightTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(style->getLaunchSpin()));

    float t, curvature;
    launchPath(*style, t, curvature);
    const float slope = 2.0f * curvature * t;
    Quor::Vector3f ahead = c.target - c.start;
    ahead.z() = 0.0f;
    const float dist = ahead.length();
    if (c.fallback != 0.0f) {
        EXPECT_FLOAT_EQ(speed, c.fallback);
        EXPECT_NE(log.text.find("Throw can't reach its target"), std::string::npos) << log.text;
    } else {
        EXPECT_EQ(log.text, "");
        // A projectile launched at that speed on the launch slope from the release point
        // lands on the target.
        Quor::Vector3f release = c.start;
        release.addScaled(ahead, t / dist);
        release.z() += curvature * t * t;
        const float h = dist - t;
        const float horizontal = speed / std::sqrt(1.0f + slope * slope);
        const float time = h / horizontal;
        const float z = release.z() + slope * horizontal * time - 0.5f * 9.8f * time * time;
        EXPECT_NEAR(z, c.target.z(), 1e-3f);
        EXPECT_NEAR(style->getFlightTime(), dist / horizontal, 1e-4f);
    }
    if (auto* real = dynamic_cast<ThrowReal*>(style.get())) {
        // The curve now maps the reference speed to the new ideal speed.
        EXPECT_FLOAT_EQ(real->mapSpeed(real->getReferenceSpeed()), speed);
    } else {
        auto* arcade = dynamic_cast<ThrowArcade*>(style.get());
        EXPECT_FLOAT_EQ(arcade->getMinimumLaunchSpeed(), 0.15f * speed);
        EXPECT_NEAR(arcade->getSwingRate(),
                    2.0f * speed / std::sqrt(1.0f + slope * slope) / arcade->getSwingLength(),
                    1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ThrowTarget,
    ::testing::Values(
        TargetCase{"MouseStraight", Style::MOUSE, {0, 0, 1}, {0, 12, 0}, 0},
        TargetCase{"MouseAcrossAndDown", Style::MOUSE, {1, 2, 1}, {7, 10, -0.5f}, 0},
        TargetCase{"MouseUphill", Style::MOUSE, {0, 0, 1}, {-3, 12, 4}, 0},
        TargetCase{"Touchpad", Style::TOUCHPAD, {0, 0, 1}, {0, 12, 0}, 0},
        TargetCase{"Arcade", Style::ARCADE, {0, 0, 1}, {0, 12, 0}, 0},
        TargetCase{"ArcadeAcross", Style::ARCADE, {5, 0, 0}, {-4, 6, 0.5f}, 0},
        // Above the line of the launch slope: no real speed reaches it.
        TargetCase{"MouseAboveTheLaunchLine", Style::MOUSE, {0, 0, 1}, {0, 3, 20}, 10.5f},
        TargetCase{"TouchpadAboveTheLaunchLine", Style::TOUCHPAD, {0, 0, 1}, {0, 3, 20}, 3.0f},
        TargetCase{"ArcadeAboveTheLaunchLine", Style::ARCADE, {0, 0, 1}, {0, 3, 20}, 5.0f},
        // No horizontal distance to cover.
        TargetCase{"MouseStraightBelow", Style::MOUSE, {0, 0, 1}, {0, 0, -3}, 10.5f},
        TargetCase{"ArcadeStraightBelow", Style::ARCADE, {2, 3, 1}, {2, 3, -3}, 5.0f},
        TargetCase{"MouseOnTheStart", Style::MOUSE, {0, 0, 1}, {0, 0, 1}, 10.5f},
        TargetCase{"NotANumber", Style::ARCADE, {0, 0, 1}, {std::nanf(""), 12, 0}, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, UnreachableTargetIsLoggedAsAWarning) {
    LogCapture log(4);
    ThrowArcade style;
    for (int level : {2, 3}) {
        theLogger.setLevel(level);
        log.text.clear();
        style.setTarget({0, 0, 1}, {0, 3, 20});
        EXPECT_EQ(log.text.find("Throw can't reach its target") != std::string::npos, level == 3);
    }
}

TEST_F(ThrowTest, TargetExactlyOnTheLaunchLineLaunchesAtFiveMetresASecond) {
    LogCapture log(4);
    for (Style kind : {Style::MOUSE, Style::ARCADE}) {
        auto style = make(kind);
        float t, c;
        launchPath(*style, t, c);
        // From the origin straight ahead to 2 m: the launch line rises by the slope over the
        // distance left after the release point. Rounding puts the exact point within a few
        // steps of the float grid.
        const float height = c * t * t + (2.0f - t) * (2.0f * c * t);
        float z = height;
        for (int i = 0; i < 8; ++i)
            z = std::nextafter(z, 0.0f);
        bool found = false;
        for (int i = 0; i < 16 && !found; ++i, z = std::nextafter(z, 100.0f)) {
            log.text.clear();
            style->setTarget({0, 0, 0}, {0, 2, z});
            found = style->getPower() == 5.0f && log.text.empty();
        }
        EXPECT_TRUE(found) << "style " << static_cast<int>(kind);
        EXPECT_NEAR(style->getFlightTime(), 2.0f * std::sqrt(1.0f + 4 * c * c * t * t) / 5.0f,
                    1e-4f);
    }
}

namespace {

// A throw that releases: steady forward motion for the real style, two clicks for the arcade.
std::vector<MouseFrame> throwTrace(Style style) {
    if (style != Style::ARCADE)
        return repeat({0, -12}, 60);
    std::vector<MouseFrame> frames = repeat({4, 0}, 100);
    frames[10].left = true;
    frames[70].left = true;
    return frames;
}

// Runs the trace and gives the frames that ran until the release, and the release pose.
int releaseOf(Throw& style, const std::vector<MouseFrame>& frames, HandPose& pose) {
    int running = 0;
    for (const MouseFrame& f : frames) {
        pose = runFrame(style, f);
        EXPECT_TRUE(isFinite(pose));
        running += f.step > 0.0f && std::isfinite(f.step);
        if (pose.released)
            return running;
    }
    return 0;
}

std::string styleName(Style style) {
    return style == Style::MOUSE ? "Mouse" : style == Style::TOUCHPAD ? "Touchpad" : "Arcade";
}

class PausedFrames : public ThrowTest, public ::testing::WithParamInterface<Style> {};

} // namespace

// The "P" key stops the game clock: the throwing state then divides the mouse motion by a
// step of 0. Such frames, clicks and all, must leave the throw as if they had not happened.
TEST_P(PausedFrames, LeaveTheThrowAsItWas) {
    auto plain = make(GetParam());
    auto paused = make(GetParam());
    plain->setTarget({0, 0, 1}, {0, 12, 0});
    paused->setTarget({0, 0, 1}, {0, 12, 0});
    const std::vector<MouseFrame> trace = throwTrace(GetParam());

    std::vector<MouseFrame> withPauses;
    for (size_t i = 0; i < trace.size(); ++i) {
        if (i % 7 == 3) {
            const float steps[] = {0.0f, -0.016f, std::nanf(""), INFINITY};
            for (float step : steps) {
                withPauses.push_back({12, -12, true, true, step});
                withPauses.push_back({0, 0, false, false, step});
            }
        }
        withPauses.push_back(trace[i]);
    }
    HandPose expected, actual;
    const int releaseFrame = releaseOf(*plain, trace, expected);
    ASSERT_GT(releaseFrame, 0);
    EXPECT_EQ(releaseOf(*paused, withPauses, actual), releaseFrame);
    expectNear(actual.velocity, expected.velocity, 1e-5f);
    expectNear(actual.position, expected.position, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(, PausedFrames,
                         ::testing::Values(Style::MOUSE, Style::TOUCHPAD, Style::ARCADE),
                         [](const auto& info) { return styleName(info.param); });

TEST_F(ThrowTest, APausedFrameHoldsTheHandWhereItIs) {
    for (Style kind : {Style::MOUSE, Style::ARCADE}) {
        auto style = make(kind);
        style->setTarget({0, 0, 1}, {0, 12, 0});
        std::vector<MouseFrame> trace = throwTrace(kind);
        trace.resize(kind == Style::ARCADE ? 40 : 5);
        HandPose last;
        ASSERT_EQ(runUntilRelease(*style, trace, &last), 0);
        const HandPose held = runFrame(*style, {12, -12, true, true, 0.0f});
        EXPECT_FALSE(held.released);
        // The hand stays put and keeps the velocity it had.
        expectNear(held.position, last.position, 1e-6f);
        expectNear(held.velocity, last.velocity, 1e-6f);
    }
}

namespace {

struct GlitchCase {
    const char* name;
    float speedX, speedY; // metres per second as the throwing state hands them on
};

class MouseGlitch : public ThrowTest, public ::testing::WithParamInterface<GlitchCase> {};

} // namespace

TEST_P(MouseGlitch, KeepsTheThrowFiniteAndWithinReach) {
    const GlitchCase& c = GetParam();
    for (Style kind : {Style::MOUSE, Style::TOUCHPAD, Style::ARCADE}) {
        auto style = make(kind);
        style->setTarget({0, 0, 1}, {0, 12, 0});
        std::vector<MouseFrame> trace = throwTrace(kind);
        HandPose pose;
        int released = 0;
        for (size_t i = 0; i < trace.size() && !released; ++i) {
            if (i % 5 == 2) {
                pose.released = style->update(c.speedX, c.speedY, false, false, 0.016f,
                                              pose.position, pose.velocity, pose.orientation);
            } else {
                pose = runFrame(*style, trace[i]);
            }
            ASSERT_TRUE(isFinite(pose)) << static_cast<int>(kind) << " frame " << i;
            ASSERT_TRUE(std::isfinite(style->getLaunchSpeed()));
            if (pose.released)
                released = static_cast<int>(i) + 1;
        }
        EXPECT_GT(released, 0) << static_cast<int>(kind);
        // Even a jump of thousands of pixels launches no faster than a hard real throw.
        EXPECT_LT(pose.velocity.length(), 40.0f) << static_cast<int>(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(, MouseGlitch,
                         ::testing::Values(GlitchCase{"NotANumber", std::nanf(""), std::nanf("")},
                                           GlitchCase{"Infinite", INFINITY, -INFINITY},
                                           GlitchCase{"InfiniteBack", -INFINITY, INFINITY},
                                           // 10,000 pixels in one 16 ms frame, each way.
                                           GlitchCase{"HugeJumpForward", 220.5f, -220.5f},
                                           GlitchCase{"HugeJumpBack", -220.5f, 220.5f},
                                           GlitchCase{"Largest", 3.4e38f, -3.4e38f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, ArcadeWithoutATargetStillSwingsFinitely) {
    // A style put in place mid-throw is targeted before its first frame by the round
    // states; until then its forward swing has no frequency and must not divide by it.
    ThrowArcade style;
    std::vector<MouseFrame> trace = throwTrace(Style::ARCADE) + repeat({0, 0}, 400);
    for (const MouseFrame& f : trace) {
        HandPose pose = runFrame(style, f);
        ASSERT_TRUE(isFinite(pose));
        ASSERT_TRUE(std::isfinite(style.getLaunchSpeed()));
        if (pose.released)
            break;
    }
    EXPECT_EQ(style.getPhase(), ThrowArcade::FORWARD_SWING);
}
