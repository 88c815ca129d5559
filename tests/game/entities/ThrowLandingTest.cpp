// A "Real Mouse" throw at its ideal speed on Meadow: the ideal speed is the one whose flight
// from the release point comes down on the stake's foot, through the camera rig's placement
// and the court's height, so the flight ends at the stake and so does the first contact;
// and a steady swing is a ringer whatever the frame rate.
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/entities/level/Stake.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/throws/ThrowReal.h"

#include "tests/game/entities/MatchFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QuorTest;
using Quor::Vector3f;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Rules;
using Vantor::Entities::ThrowingState;
using Vantor::Entities::WatchingHorseshoesState;

namespace {

class AnIdealThrow : public MatchFixture {
protected:
    // Distance along the ground from the stake's foot.
    float fromStake(const Vector3f& p) const {
        return std::hypot(p[0] - stakeFoot[0], p[1] - stakeFoot[1]);
    }
    Vector3f stakeFoot;
};

} // namespace

TEST_F(AnIdealThrow, OnMeadowComesDownAtTheStake) {
    play(new TestGame(app, 1, false), "Levels/Meadow.xml", 1);
    ASSERT_TRUE(waitFor<Vantor::Entities::DescribingRulesState>(1.0f));
    click();
    ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
    Rules& rules = *this->rules();
    Vantor::Entities::Player& thrower = *rules.getPlayerHandle(0).get();
    thrower.setThrowingStyle(Vantor::ThrowingStyle::REAL_MOUSE);
    thrower.setDifficulty(Vantor::Difficulty::EASY);
    rules.getStakes()[0].get()->localToWorldPoint(stakeFoot);

    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    auto* style = dynamic_cast<Vantor::ThrowReal*>(thrower.getThrow());
    ASSERT_NE(style, nullptr);
    const float ideal = style->getIdealSpeed();
    // With no slope every mouse speed past the ramp maps to the ideal speed (1000 px/s
    // here); short frames keep the release close to the release point.
    style->setSkill(0.0f);
    Horseshoe& shoe = *rules.getHorseshoe(0);
    for (int i = 0; i < 5000 && stateIs<ThrowingState>(); ++i) {
        host->cursorY -= 1;
        frame(1);
    }
    ASSERT_TRUE(shoe.isInFlight());
    const Vector3f launched = shoe.getTransform().getTranslation();
    const Vector3f velocity = shoe.getVelocity();
    EXPECT_NEAR(velocity.length(), ideal, 0.01f * ideal);

    // Where the centre's parabola comes down to the height of the stake's foot.
    const float g = shoe.getGravity();
    const float drop = launched[2] - stakeFoot[2];
    const float t = (velocity[2] + std::sqrt(velocity[2] * velocity[2] + 2.0f * g * drop)) / g;
    const Vector3f down(launched[0] + velocity[0] * t, launched[1] + velocity[1] * t, 0.0f);
    EXPECT_LT(fromStake(down), 0.1f) << "down at (" << down[0] << ", " << down[1] << ")";

    // The first contact: the first frame whose velocity is not gravity's alone.
    Vector3f before = velocity;
    ASSERT_TRUE(frameUntil(
        [&] {
            const Vector3f now = shoe.getVelocity();
            const bool touched = std::hypot(now[0] - before[0], now[1] - before[1]) > 1e-3f ||
                                 now[2] > before[2] || !shoe.isInFlight();
            before = now;
            return touched;
        },
        5.0f));
    const Vector3f touched = shoe.getTransform().getTranslation();
    EXPECT_LT(fromStake(touched), 0.3f)
        << "first contact at (" << touched[0] << ", " << touched[1] << ", " << touched[2] << ")";
}

namespace {

// Frame lengths in milliseconds, repeated over a throw and its landing.
struct FramePattern {
    const char* name;
    std::vector<uint32_t> ms;
};

} // namespace

TEST_F(AnIdealThrow, IsARingerAtAnyFrameRate) {
    // Gravity used to act once a frame: at 20 fps the same swing rested 0.8 m short of the
    // stake, at 10 fps 1.3 m beyond it, and with frames of 30 to 80 ms up to 2.9 m short.
    const FramePattern patterns[] = {
        {"70 fps", {14}},
        {"20 fps", {50}},
        {"12.5 fps", {80}},
        {"10 fps", {100}},
        {"frames of 16 ms and one of 100 ms", {16, 16, 16, 100, 16}},
        {"uneven frames of 30 to 80 ms", {30, 72, 45, 80, 33, 61, 54, 38, 77, 49}},
    };
    play(new TestGame(app, 1, false), "Levels/Meadow.xml", 1);
    ASSERT_TRUE(waitFor<Vantor::Entities::DescribingRulesState>(1.0f));
    click();
    Rules& rules = *this->rules();
    Vantor::Entities::Player& thrower = *rules.getPlayerHandle(0).get();
    thrower.setThrowingStyle(Vantor::ThrowingStyle::REAL_MOUSE);
    thrower.setDifficulty(Vantor::Difficulty::EASY);
    const Vantor::Entities::Stake& stake = *rules.getStakes()[0].get();
    stake.localToWorldPoint(stakeFoot);

    uint32_t thrown = 0;
    for (const FramePattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        if (thrown == 3) {
            // The round's score check, then the retrieval back to the next pick-up.
            ASSERT_TRUE(waitFor<Vantor::Entities::ScoreCheckState>(10.0f));
            click();
            ASSERT_TRUE(waitFor<WatchingHorseshoesState>(10.0f));
            thrown = 0;
        }
        size_t next = 0;
        auto frameOfPattern = [&](int32_t pixelsPerSecond) {
            const uint32_t ms = pattern.ms[next++ % pattern.ms.size()];
            // The hand moves steadily whatever the frame's length.
            host->cursorY -= int32_t(pixelsPerSecond * int32_t(ms) / 1000);
            frame(ms);
        };
        click();
        ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
        Horseshoe& shoe = *rules.getHorseshoe(thrown++);
        // 750 pixels a second up the screen, as a steady hand.
        for (int i = 0; i < 500 && stateIs<ThrowingState>(); ++i)
            frameOfPattern(750);
        ASSERT_TRUE(shoe.isInFlight());
        for (int i = 0; i < 2000 && !level()->hasNoHorseshoesInMotion(); ++i)
            frameOfPattern(0);
        ASSERT_TRUE(level()->hasNoHorseshoesInMotion());
        const Vector3f rest = shoe.getTransform().getTranslation();
        EXPECT_TRUE(Rules::isRinger(stake, shoe))
            << "rests at (" << rest[0] << ", " << rest[1] << "), " << fromStake(rest)
            << " m from the stake";
        frame();
    }
}
