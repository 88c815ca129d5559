// A round played through its states on a started level: the pick-up click, the horseshoe to
// the hand, the throw from the mouse with "Whoosh", the flight, the overhead view after the
// last throw, the score check with its table and the way home; and what the round does when
// time stands still, when a style is changed in the middle of a throw and when a player
// leaves the match.
#include "engine/entities/Camera.h"
#include "engine/input/KeyEnumeration.h"
#include "game/ThrowingStyle.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/LightningRules.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/PreparingScoreCheckState.h"
#include "game/entities/states/PreparingThrowState.h"
#include "game/entities/states/RetrievingHorseshoesState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/hud/EndOfRoundUI.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/throws/Throw.h"
#include "gamekit/interface/InfoDialog.h"
#include "gamekit/interface/PowerMeter.h"

#include "tests/game/entities/MatchFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace QuorTest;
using Quor::Vector3f;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::PreparingScoreCheckState;
using Vantor::Entities::PreparingThrowState;
using Vantor::Entities::RetrievingHorseshoesState;
using Vantor::Entities::Rules;
using Vantor::Entities::ScoreCheckState;
using Vantor::Entities::ThrowingState;
using Vantor::Entities::WatchingHorseshoesState;

namespace {

// Drives a whole match by frames, clicks and mouse moves. start leaves the game in the watching
// state, and each throwOnce begins and ends there, so throws can follow one another directly.
class ARound : public MatchFixture {
protected:
    // Two players under the game type on Meadow, the description clicked away.
    Rules& start(uint32_t typeIndex = 0, uint32_t players = 2) {
        play(new TestGame(app, players, false), "Levels/Meadow.xml", typeIndex);
        // The rules' description comes up by itself and waits for a click. These are EXPECTs
        // because the function returns a reference, which a fatal assertion does not allow.
        EXPECT_TRUE(waitFor<Vantor::Entities::DescribingRulesState>(1.0f));
        click();
        EXPECT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
        return *rules();
    }
    // From the watching state: the pick-up click, the wait for the hand, the swing.
    void throwOnce(int32_t pixels = 40) {
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // runs on from whatever state was reached.
        ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
        click();
        // The horseshoe needs 0.75 s to reach the hand, and a swing before that would count for
        // nothing.
        ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
        ASSERT_TRUE(swing(pixels));
    }
    // Compares axis by axis, and the index in the message names the axis that is off. A tolerance
    // of zero asks for equal values.
    static void expectNear(const Vector3f& a, const Vector3f& b, float tolerance,
                           const std::string& what) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i], b[i], tolerance) << what << " [" << i << "]";
    }
    // Asked of the current rules at each call, since a test may start more than one game.
    QuorGK::Interface::PowerMeter& meter() const { return *rules()->getPowerMeter(); }
};

} // namespace

TEST_F(ARound, AThrowGoesFromThePickUpClickToTheHandToALaunchWithOneWhoosh) {
    Rules& rules = start();
    EXPECT_NE(stateIs<WatchingHorseshoesState>()->getPromptDialog(), nullptr)
        << "hints are on for new players";

    // Held down, the button picks up one horseshoe only.
    host->buttons[0] = true;
    // If a held button counted as a new click in each frame, the throw index would have moved past
    // 0 by the end.
    for (int i = 0; i < 5; ++i)
        frame();
    host->buttons[0] = false;
    EXPECT_EQ(rules.getCurrentThrowIndex(), 0u);
    ASSERT_NE(stateIs<PreparingThrowState>(), nullptr);
    Horseshoe& shoe = *rules.getHorseshoe(0);
    Vantor::Throw& style = *rules.getCurrentThrower()->getThrow();
    EXPECT_TRUE(shoe.isMoving());
    EXPECT_TRUE(meter().isVisible());

    // The mouse counts for nothing until the horseshoe is in the hand, 0.75 s on.
    for (int i = 0; i < 60 && stateIs<PreparingThrowState>(); ++i) {
        host->cursorY -= 40;
        frame();
    }
    ASSERT_NE(stateIs<ThrowingState>(), nullptr);
    expectNear(shoe.getTransform().getTranslation(), style.getBasePosition(), 1e-4f, "in hand");
    // A style that was never tuned has a negative flight time, so a positive one shows that the
    // tuning took place.
    EXPECT_GT(style.getFlightTime(), 0.0f) << "tuned to the stake";
    EXPECT_FLOAT_EQ(meter().getValue(), style.getPower());
    QuorGK::Interface::InfoDialog* hints = stateIs<ThrowingState>()->getHintDialog();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->getTitle(), style.getSecondHint());
    EXPECT_EQ(cues->count("Whoosh"), 0);

    ASSERT_TRUE(swing(40));
    EXPECT_EQ(cues->count("Whoosh"), 1);
    ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
    EXPECT_TRUE(shoe.isInFlight());
    // In flight the horseshoe belongs to the level and no longer to the parent it shares with the
    // camera. The cast gives both sides of the comparison the same pointer type.
    EXPECT_EQ(static_cast<Quor::Entities::ActorParent*>(level()), shoe.getParent());
    ASSERT_EQ(level()->getHorseshoesInMotion().size(), 1u);
    EXPECT_EQ(level()->getHorseshoesInMotion()[0].get(), &shoe);
    // The throw is counted at the release, not when the shoe comes to rest, and only for the
    // player who threw.
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, 1);
    EXPECT_EQ(rules.getScoreRecord(1)->getRoundTally().thrown, 0);
    EXPECT_TRUE(meter().isMarkerVisible());
    EXPECT_GT(meter().getMarkerValue(), 1.0f);
    EXPECT_GT(shoe.getVelocity().length(), 1.0f);
}

TEST_F(ARound, AfterTheLastThrowTheCameraLooksDownForTheScoreCheckAndThenFetchesEverything) {
    Rules& rules = start();
    // Two horseshoes for each of the two players. The next throw does not wait for the one before
    // to land.
    for (int i = 0; i < 4; ++i)
        throwOnce();
    // No click is needed after the last throw: the horseshoes coming to rest move on.
    ASSERT_TRUE(waitFor<PreparingScoreCheckState>(20.0f));
    EXPECT_TRUE(level()->hasNoHorseshoesInMotion());
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_FALSE(rules.getHorseshoe(i)->isInFlight()) << i;
    EXPECT_FALSE(meter().isVisible());
    Quor::Entities::Camera& camera = *rules.getCameraHandle().get();
    EXPECT_TRUE(camera.isMoving());

    // A click during the camera's move does nothing.
    click();
    ASSERT_TRUE(waitFor<ScoreCheckState>(3.0f));
    // A point in the stake's own frame. localToWorldPoint writes its result back into the
    // argument, so after the call this holds the place in the world.
    Vector3f overhead(0.0f, -0.4f, 6.0f);
    rules.getStakes()[0].get()->localToWorldPoint(overhead);
    // Starts as the camera's own origin and so comes out as its position in the world.
    Vector3f seen;
    camera.localToWorldPoint(seen);
    expectNear(seen, overhead, 1e-3f, "the camera over the stake");
    const Quor::TQuaternion down(Quor::AxisAngle(-88.0f, Quor::THE_X_AXIS));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    // Only its size tells whether the camera looks 88 degrees down.
    EXPECT_NEAR(std::fabs(camera.getTransform().getRotation().dot(down)), 1.0f, 1e-5f);

    // The table of the round just scored, in front, until the click.
    auto* table = dynamic_cast<Vantor::Interface::EndOfRoundUI*>(window().findComponent(201));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(window().getChildWindows().front(), table);
    std::string message;
    rules.getScoreMessage(0, message);
    EXPECT_EQ(table->getLines()[0], message);
    // After the first round the totals hold nothing but this round, so both sums must agree,
    // whoever scored.
    const int32_t scored = rules.getScoreRecord(0)->getRoundTally().points +
                           rules.getScoreRecord(1)->getRoundTally().points;
    EXPECT_EQ(scored, rules.getScoreRecord(0)->getTotals().points +
                          rules.getScoreRecord(1)->getTotals().points);
    EXPECT_NE(rules.getResultText(), "");
    // How often the shoes hit the ground or the stake depends on their flight. Taking those sounds
    // and the throws away leaves just the cue of the scoring.
    EXPECT_EQ(cues->played.size() - cues->count("Whoosh") - cues->count("HitGround") -
                  cues->count("HitStake"),
              1u)
        << "one scoring cue";
    for (int i = 0; i < 10; ++i)
        frame();
    ASSERT_NE(stateIs<ScoreCheckState>(), nullptr) << "it waits for the click";

    click();
    ASSERT_NE(stateIs<RetrievingHorseshoesState>(), nullptr);
    EXPECT_EQ(window().findComponent(201), nullptr);
    // The next round is set up at the click itself, while the camera and the shoes are still on
    // their way home.
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().points, 0) << "the next round's tally";
    EXPECT_EQ(rules.getCurrentThrowIndex(), Rules::NONE);
    EXPECT_TRUE(camera.isMoving());
    ASSERT_TRUE(waitFor<WatchingHorseshoesState>(3.0f));
    expectNear(camera.getTransform().getTranslation(), Vector3f(), 1e-4f, "the camera home");
    EXPECT_NEAR(
        std::fabs(camera.getTransform().getRotation().dot(level()->getCameraRestRotation())), 1.0f,
        1e-5f);
    for (uint32_t i = 0; i < 4; ++i) {
        Horseshoe& shoe = *rules.getHorseshoe(i);
        // Back under the camera's parent, so the translation compared below is again in the frame
        // in which the rest position is given.
        EXPECT_EQ(shoe.getParent(), camera.getParent()) << i;
        expectNear(shoe.getTransform().getTranslation(), shoe.getRestPosition(), 1e-4f,
                   "shoe " + std::to_string(i) + " home");
    }
    EXPECT_EQ(stateIs<WatchingHorseshoesState>()->getPromptDialog(), nullptr)
        << "no hints after the first round";
}

// Runs the same pause at three points of a one-player round. While the time scale is 0, fifty
// frames of mouse movement may neither throw nor move the shoe, and afterwards the round must go
// on to its usual end.
TEST_F(ARound, PausedTimeStopsTheThrowTheFlightAndTheWayHomeAndLosesNothing) {
    // Where "P" is pressed, what the player does meanwhile, and what must then still happen.
    enum Where { THROWING, FLYING, SCORE_CHECK };
    for (Where where : {THROWING, FLYING, SCORE_CHECK}) {
        SCOPED_TRACE(where == THROWING ? "mid-throw"
                     : where == FLYING ? "mid-flight"
                                       : "score check");
        // On the second and third pass the game of the pass before is still there and has to go
        // before a new one starts.
        if (playing)
            playing->destroy();
        cues->played.clear();
        Rules& rules = start(0, 1);
        const Vantor::Entities::Game& game = *rules.getGame();
        // A single player has two horseshoes, so these two throws complete the round.
        if (where == SCORE_CHECK) {
            throwOnce();
            throwOnce();
            ASSERT_TRUE(waitFor<ScoreCheckState>(20.0f));
        } else {
            click();
            ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
            if (where == FLYING) {
                ASSERT_TRUE(swing(40));
                // One frame of flight, so that the pause catches the shoe on its way and not at
                // the point of release.
                frame();
            }
        }
        Horseshoe& shoe = *rules.getHorseshoe(0);
        tap(Quor::Input::KeyEnumeration::P);
        EXPECT_EQ(game.getClock().getTimeScale(), 0.0f);
        const Quor::Transform before = shoe.getTransform();
        // The cursor travels 60 pixels in each frame, 3000 in all, which would be far more than a
        // throw if time were running.
        for (int i = 0; i < 50; ++i) {
            if (where == SCORE_CHECK && i == 10)
                click();
            host->cursorY -= 60;
            frame();
            // A distance divided by a step of zero is no finite number, so each frame is checked
            // and not only the last.
            ASSERT_TRUE(horseshoesFinite()) << "frame " << i;
        }
        // The count must be what it was before the pause: no throw yet, one in the air, or the two
        // of the finished round.
        EXPECT_EQ(cues->count("Whoosh"), where == THROWING ? 0 : where == FLYING ? 1 : 2);
        if (where == SCORE_CHECK) {
            ASSERT_NE(stateIs<RetrievingHorseshoesState>(), nullptr) << "a click is no time";
            EXPECT_TRUE(rules.getCameraHandle().get()->isMoving()) << "but the camera waits";
        } else {
            // Mid-throw the throwing state has to last through the pause. Mid-flight the game had
            // already gone back to watching.
            EXPECT_EQ(stateIs<ThrowingState>() != nullptr, where == THROWING);
            // Zero tolerance: a paused shoe may not drift at all.
            expectNear(shoe.getTransform().getTranslation(), before.getTranslation(), 0.0f,
                       "where it stood");
        }

        tap(Quor::Input::KeyEnumeration::P);
        EXPECT_EQ(game.getClock().getTimeScale(), 1.0f);
        // The throw begun before the pause is finished now, with the same shoe still in the hand.
        if (where == THROWING) {
            ASSERT_TRUE(swing(40));
        }
        if (where == SCORE_CHECK) {
            ASSERT_TRUE(waitFor<WatchingHorseshoesState>(3.0f));
        } else {
            // The second and last shoe of the round, which leads on to the score check without
            // another click.
            throwOnce();
            ASSERT_TRUE(waitFor<ScoreCheckState>(20.0f)) << "both throws came to rest";
            EXPECT_EQ(rules.getScoreRecord(0)->getTotals().thrown, 2);
        }
        EXPECT_TRUE(horseshoesFinite());
    }
}

TEST_F(ARound, ALaunchThatIsNoFiniteNumberIsRefusedAndTheHorseshoeStays) {
    Rules& rules = start();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* what;
        Vector3f velocity, spin;
    };
    // Only one value of each case is not finite, once a NaN in the velocity and once an infinity
    // in the spin, so neither check can hide behind the other.
    const Case cases[] = {{"velocity", {0.0f, nan, 1.0f}, {1.0f, 0.0f, 0.0f}},
                          {"spin", {0.0f, 5.0f, 1.0f}, {inf, 0.0f, 0.0f}}};
    Horseshoe& shoe = *rules.getHorseshoe(0);
    for (const Case& c : cases) {
        // Made anew for each case, so each refusal is expected to log its line exactly once.
        LogCapture log(3);
        EXPECT_FALSE(ThrowingState::launch(*level(), rules, shoe, c.velocity, c.spin)) << c.what;
        EXPECT_EQ(log.count("A launch that is no finite number was refused\r\n"), 1) << c.what;
        EXPECT_EQ(cues->count("Whoosh"), 0) << c.what;
        // A refused launch must leave nothing behind: no sound, no flight, no change of parent and
        // no counted throw. The second case relies on this, as it uses the same shoe.
        EXPECT_FALSE(shoe.isInFlight()) << c.what;
        EXPECT_TRUE(level()->hasNoHorseshoesInMotion()) << c.what;
        EXPECT_EQ(shoe.getParent(), rules.getCameraHandle().get()->getParent()) << c.what;
        EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, 0) << c.what;
    }
}

TEST_F(ARound, AStyleChangedInTheMiddleOfAThrowIsTunedBeforeItsFirstFrame) {
    Rules& rules = start(0, 1);
    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    Vantor::Entities::Player& player = *rules.getCurrentThrower();
    // Away and back in one pause: the same style by name, but a new object never tuned.
    player.setThrowingStyle(Vantor::ThrowingStyle::ARCADE);
    player.setThrowingStyle(Vantor::ThrowingStyle::REAL_MOUSE);
    // Negative means not tuned yet. The one frame that follows must tune the new object and set
    // the power meter before any swing reaches it.
    EXPECT_LT(player.getThrow()->getFlightTime(), 0.0f);
    frame();
    EXPECT_GT(player.getThrow()->getFlightTime(), 0.0f);
    EXPECT_FLOAT_EQ(meter().getValue(), player.getThrow()->getPower());
    ASSERT_TRUE(swing(40));
    EXPECT_GT(rules.getHorseshoe(0)->getAngularVelocity().length(), 0.0f);

    // The arcade style, which never lets go untuned: two clicks throw.
    ASSERT_TRUE(waitFor<WatchingHorseshoesState>(1.0f));
    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    player.setThrowingStyle(Vantor::ThrowingStyle::ARCADE);
    // The bounds only keep a throw that never lets go from hanging the test. Both loops stop as
    // soon as the throwing state is left.
    for (int i = 0; i < 3 && stateIs<ThrowingState>(); ++i) {
        click();
        for (int j = 0; j < 20 && stateIs<ThrowingState>(); ++j)
            frame();
    }
    ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr) << "released";
    EXPECT_EQ(cues->count("Whoosh"), 2);
    EXPECT_TRUE(horseshoesFinite());
    EXPECT_GT(rules.getHorseshoe(1)->getVelocity().length(), 1.0f);
}

TEST_F(ARound, APlayerWhoLeavesTheMatchPassesHisThrowsAndGetsNoResult) {
    Rules& rules = start();
    // Two rounds are enough to reach the end of the match, where the results are entered in the
    // high scores.
    rules.setMaxRounds(2);
    throwOnce();
    // Removed from the players as the players dialog does it, while his opponent throws.
    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    // The second player, whose shoes are 2 and 3. He goes while the first player holds shoe 1,
    // before any throw of his own.
    Quor::Entities::EntityHandle<Vantor::Entities::Player> leaving = rules.getPlayerHandle(1);
    leaving.destroy();
    ASSERT_TRUE(swing(40));
    click();
    // His two throws pass without a click and the round ends as usual.
    ASSERT_TRUE(waitFor<ScoreCheckState>(20.0f));
    EXPECT_EQ(cues->count("Whoosh"), 2);
    // Passed throws count as thrown, which lets the round complete. The two sounds heard belong to
    // the first player's shoes.
    EXPECT_EQ(rules.getScoreRecord(1)->getRoundTally().thrown, 2);
    EXPECT_FALSE(rules.getHorseshoe(2)->isInFlight());
    EXPECT_EQ(rules.getHorseshoe(2)->getParent(), rules.getCameraHandle().get()->getParent());
    click();
    ASSERT_TRUE(waitFor<WatchingHorseshoesState>(3.0f));
    throwOnce();
    throwOnce();
    click();
    ASSERT_TRUE(waitFor<ScoreCheckState>(20.0f));
    ASSERT_TRUE(rules.hasGameEnded());
    const auto& entries = Vantor::Config::SettingsManager::getInstance()
                              .getHighScoreList(Vantor::GameType::OFFICIAL)
                              .getEntries();
    // The player who left gets no entry. The one who stayed has thrown two shoes in each of two
    // rounds, four in all.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getPlayerName(), "Player 1");
    EXPECT_EQ(entries[0].getNumThrown(), 4u);
    EXPECT_EQ(rules.getPlayerHandle(0).get()->getRoundsPlayed(), 1u);
}

// Over three rounds each player's turn ends on the clock; the hall of fame then holds each
// player's points of all three rounds and the six shoes he threw, the better score first.
TEST_F(ARound, LightningPlayersTakeTurnsAgainstTheClockEachSeeingHisOwnRings) {
    auto& rules = dynamic_cast<Vantor::Entities::LightningRules&>(start(2, 2));
    // Summed up turn by turn, because the tally of a round is cleared when the next round begins.
    int points[2] = {0, 0};
    // Counts the visible rings, so that the test can ask for all three of one player and for none
    // of the other.
    const auto ringsShown = [&](uint32_t player) {
        int shown = 0;
        for (const auto& ring : rules.getScoreRecord(player)->getRings())
            shown += ring.get()->isVisible() ? 1 : 0;
        return shown;
    };
    for (uint32_t round = 0; round < 3; ++round) {
        for (uint32_t player = 0; player < 2; ++player) {
            const std::string what =
                "round " + std::to_string(round + 1) + ", player " + std::to_string(player + 1);
            ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr) << what;
            click();
            ASSERT_NE(stateIs<PreparingThrowState>(), nullptr) << what;
            EXPECT_EQ(rules.getCurrentThrowIndex(), 15 * player) << what;
            EXPECT_EQ(ringsShown(player), 3) << what;
            EXPECT_EQ(ringsShown(1 - player), 0) << what;
            EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 10.0f) << what << ": not before a release";
            ASSERT_TRUE(waitFor<ThrowingState>(2.0f)) << what;
            ASSERT_TRUE(swing(40)) << what;
            throwOnce();
            // Two shoes thrown; the clock ends the turn once they lie still.
            ASSERT_TRUE(waitFor<ScoreCheckState>(12.0f)) << what;
            EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 0.0f) << what;
            EXPECT_EQ(rules.getScoreRecord(player)->getRoundTally().thrown, 2) << what;
            points[player] += rules.getScoreRecord(player)->getRoundTally().points;
            const std::string name = "Player " + std::to_string(player + 1) + " scored ";
            // Only the beginning is compared, since the points depend on how the shoes landed.
            // compare returns 0 when that part is equal.
            EXPECT_EQ(rules.getResultText().compare(0, name.size(), name), 0)
                << what << ": " << rules.getResultText();
            // After the sixth turn the match is over and the hall of fame is open, so there is no
            // click and no next turn to wait for.
            if (round == 2 && player == 1)
                break;
            click();
            ASSERT_TRUE(waitFor<WatchingHorseshoesState>(3.0f)) << what;
        }
    }
    EXPECT_TRUE(rules.hasGameEnded());
    EXPECT_NE(dynamic_cast<Vantor::Interface::HallOfFameDialog*>(window().findComponent(201)),
              nullptr);
    const auto& entries = Vantor::Config::SettingsManager::getInstance()
                              .getHighScoreList(Vantor::GameType::LIGHTNING)
                              .getEntries();
    ASSERT_EQ(entries.size(), 2u);
    // With equal points the first player is expected on top: at 7 and 7 the comparison fails and
    // gives 0.
    const uint32_t better = points[1] > points[0] ? 1 : 0;
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t player = i == 0 ? better : 1 - better;
        SCOPED_TRACE("player " + std::to_string(player + 1));
        EXPECT_EQ(entries[i].getPlayerName(), "Player " + std::to_string(player + 1));
        EXPECT_EQ(entries[i].getScore(), points[player]);
        EXPECT_EQ(rules.getScoreRecord(player)->getTotals().points, points[player]);
        // Two shoes in each of three turns.
        EXPECT_EQ(entries[i].getNumThrown(), 6u);
        EXPECT_EQ(entries[i].getLevelName(), "Meadow");
    }
}

// A horseshoe taken in the hand before the clock runs out stays there until it is thrown:
// the turn waits for it, and it counts.
TEST_F(ARound, AShoeInTheHandWhenTheLightningClockRunsOutIsStillThrownAndScored) {
    auto& rules = dynamic_cast<Vantor::Entities::LightningRules&>(start(2, 1));
    // The release of this first shoe starts the clock, which then runs while the second is in the
    // hand.
    throwOnce();
    ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    Horseshoe& held = *rules.getHorseshoe(1);
    ASSERT_TRUE(frameUntil([&] { return rules.getTimeRemaining() <= 0.0f; }, 12.0f));
    // Well past zero, to show that the empty clock does not take the shoe away in a later frame
    // either.
    for (int i = 0; i < 100; ++i)
        frame();
    ASSERT_NE(stateIs<ThrowingState>(), nullptr) << "the turn waits for the horseshoe in hand";
    EXPECT_FALSE(held.isInFlight());
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, 1);

    // Cleared so that the count below belongs to the late throw alone.
    cues->played.clear();
    ASSERT_TRUE(swing(40));
    EXPECT_EQ(cues->count("Whoosh"), 1);
    EXPECT_TRUE(held.isInFlight());
    ASSERT_TRUE(waitFor<ScoreCheckState>(12.0f));
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, 2);
    // Under these rules even a shoe outside the rings earns 1, so two counted shoes give at least
    // 2. Fewer would mean that the late one was left out.
    EXPECT_GE(rules.getScoreRecord(0)->getRoundTally().points, 2) << "a point a shoe at least";
    const std::string scored = "Player 1 scored ";
    EXPECT_EQ(rules.getResultText().compare(0, scored.size(), scored), 0) << rules.getResultText();
}
