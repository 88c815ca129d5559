// Scoring a round on a started level, the horseshoes laid where each case wants them
// against the stake: the classic count, the official tables with their texts and cues,
// and the lightning zones, remarks, timer and turns.
#include "game/config/SettingsManager.h"
#include "game/config/SoundCues.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/ClassicRules.h"
#include "game/entities/rules/LightningRules.h"
#include "game/entities/rules/OfficialRules.h"

#include "tests/game/entities/GameFixture.h"
#include "tests/support/RecordingSoundSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace QuorTest;
using Quor::Vector3f;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::LightningRules;
using Vantor::Entities::Rules;
using Vantor::Entities::ScoreRecord;

namespace {

// Where a shoe lies: the stake's centre at a point of the shoe's frame.
const Vector3f RINGER(0.0f, 0.05f, 0.0f);
// About 8.5 from the stake (the root of 36 + 36), so beyond the widest ring used here, 2.4. Under
// the lightning rules such a shoe still earns one point once it is released.
const Vector3f MISS(6.0f, 6.0f, 0.0f);
// The stake that far behind the bend: in the ring when nearer than its radius.
Vector3f behind(float distance) { return Vector3f(0.0f, -0.1f - distance, 0.0f); }

// Lets a test score a round without flying a single shoe: start builds the level, lay puts the
// shoes in place by hand, and the test calls scoreRound itself. The outcome is then read from the
// score records, the result text and the recorded cues.
class Scoring : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Fetched only after the base fixture is set up. The recorder gets an empty list of names
        // because the loop below fills the set from the catalogue itself.
        QuorGK::Config::SoundSet& set =
            *Vantor::Config::SettingsManager::getInstance().getSoundSet();
        cues = std::make_unique<QuorTest::RecordingSoundSet>(set,
                                                             std::initializer_list<const char*>{});
        // Every cue of the game, so that a wrong one shows too.
        for (const Vantor::Config::SoundCues::Cue& cue : Vantor::Config::SoundCues::catalogue()) {
            // The clip is registered under the cue's own name, which is also the name the tests
            // look for in the recorder's played list.
            std::ofstream(std::string(cue.name) + ".wav", std::ios::binary) << "clip";
            set.addClip(cue.name, std::string(cue.name) + ".wav");
        }
    }
    // Runs in the reverse order of SetUp: the recorder was built on the sound set, so it goes
    // before the base fixture is taken down.
    void TearDown() override {
        cues.reset();
        GameFixture::TearDown();
    }

    // A started level of play of the game type for that many players.
    Rules& start(uint32_t typeIndex, uint32_t players) {
        // As the tests use it, type 0 gives the official rules, 1 the classic and 2 the lightning
        // rules. Each call makes a new game, so totals begin at zero again.
        Vantor::Entities::Game& game = newGame(players);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(game.startLevel("Levels/Meadow.xml", typeIndex));
        return *game.getRules();
    }
    // Lays the round's shoe i down in the level, the stake's centre at the body point.
    static void lay(Rules& rules, uint32_t i, const Vector3f& body) {
        Vantor::Entities::Level* level = rules.getLevelHandle().get();
        // The shoe changes its parent first, because the transform set below is meant in the
        // level's frame. The shoe is only moved, not turned: for behind(0.7f), the body point (0,
        // -0.8, 0), it lies 0.8 further along y than the stake, which puts the stake at that point
        // of the shoe.
        level->reparentKeepingPlacement(level, rules.getHorseshoes()[i]);
        Horseshoe* shoe = rules.getHorseshoe(i);
        shoe->setTransform(
            Quor::Transform(Rules::getStakePosition(*rules.getStakes()[0].get()) - body));
    }
    // The tally of the running round. scoreRound leaves it standing, so it can still be read
    // afterwards beside the totals it was added to.
    static int32_t roundPoints(Rules& rules, uint32_t player) {
        return rules.getScoreRecord(player)->getRoundTally().points;
    }
    static int32_t totals(Rules& rules, uint32_t player) {
        return rules.getScoreRecord(player)->getTotals().points;
    }

    // Held by pointer because it can only be built once SetUp has the sound set in hand.
    std::unique_ptr<QuorTest::RecordingSoundSet> cues;
};

} // namespace

// Three shoes a player, 0 to 2 for the first and 3 to 5 for the second. A ringer gives 3, a shoe
// in the ring 1, and the players' shoes have no effect on each other.
TEST_F(Scoring, ClassicPlayersScoreTheirOwnShoesWithoutTextOrCue) {
    Rules& alone = start(1, 1);
    // Pins the radius that the next shoes rely on: 0.7 lies inside 0.8 and counts.
    ASSERT_FLOAT_EQ(alone.getScoreRecord(0)->getRings()[0].get()->getRadius(), 0.8f);
    lay(alone, 0, RINGER);
    lay(alone, 1, behind(0.7f));
    lay(alone, 2, MISS);
    alone.scoreRound();
    // 3 for the ringer, 1 for the shoe in the ring and 0 for the miss.
    EXPECT_EQ(roundPoints(alone, 0), 4);
    EXPECT_EQ(totals(alone, 0), 4);
    for (uint32_t i = 0; i < 3; ++i)
        lay(alone, i, RINGER);
    // Scored again without a resetRound in between, so the tally grows instead of starting over: 4
    // and three ringers at 3 make 13. The whole tally then goes into the totals, which gives 17.
    alone.scoreRound();
    EXPECT_EQ(roundPoints(alone, 0), 13) << "added to the round's 4";
    EXPECT_EQ(totals(alone, 0), 4 + 13);
    EXPECT_EQ(alone.getResultText(), "");

    // Nothing cancels: a ringer each gives each player 3.
    Rules& two = start(1, 2);
    lay(two, 0, RINGER);
    lay(two, 3, RINGER);
    for (uint32_t i : {1u, 2u, 4u, 5u})
        lay(two, i, MISS);
    two.scoreRound();
    EXPECT_EQ(totals(two, 0), 3);
    EXPECT_EQ(totals(two, 1), 3);
    // The recorder is not cleared in this test, so this covers all three scorings in both games.
    EXPECT_TRUE(cues->played.empty());
}

// With no opponent nothing cancels: both shoes count, 3 for a ringer and 1 for a shoe within the
// ring of 0.3046. The text and the cue follow from the number of ringers and the points.
TEST_F(Scoring, OfficialForOnePlayerCountsEveryShoe) {
    struct Case {
        Vector3f first, second;
        int32_t points;
        const char* text;
        const char* cue;
    };
    // The fifth case mixes both kinds: 0.3 is just inside the ring for 1 point, and the ringer
    // adds 3, so the text reads one ringer and four points.
    const Case cases[] = {
        {MISS, MISS, 0, "NO SCORE", "NoScore"},
        {behind(0.1f), MISS, 1, "ONE POINT", "OnePoint"},
        {behind(0.1f), behind(0.2f), 2, "TWO POINTS", "TwoPoints"},
        {RINGER, MISS, 3, "ONE RINGER, THREE POINTS", "OneRingerThreePoints"},
        {behind(0.3f), RINGER, 4, "ONE RINGER, FOUR POINTS", "OneRingerFourPoints"},
        {RINGER, RINGER, 6, "TWO RINGERS, SIX POINTS", "TwoRingersSixPoints"},
    };
    for (const Case& c : cases) {
        Rules& rules = start(0, 1);
        lay(rules, 0, c.first);
        lay(rules, 1, c.second);
        // Cleared after the level has started, so that only what scoreRound plays is compared. The
        // comparison with a list of one also fails on a second cue.
        cues->played.clear();
        rules.scoreRound();
        EXPECT_EQ(totals(rules, 0), c.points) << c.text;
        EXPECT_EQ(rules.getResultText(), c.text);
        EXPECT_EQ(cues->played, std::vector<std::string>{c.cue}) << c.text;
    }
}

// Ringers cancel one for one and leave 3 points for each one in excess. Near shoes score only for
// the player with the nearest of them, and only until the opponent's best is reached.
TEST_F(Scoring, OfficialForTwoPlayersCancelsAndOnlyOnePlayerScores) {
    // Shoes 0 and 1 are the first player's, 2 and 3 the second's; the ring is 0.3046.
    struct Case {
        const char* what;
        Vector3f shoes[4];
        // At most one of the two is above zero in each case, since the official count gives a
        // round's points to a single player.
        int32_t first, second;
        const char* text;
        const char* cue;
    };
    // With shoes at 0.05 and 0.25 against 0.1, the 0.05 scores and the 0.1 stops the count, so 1
    // point and not 2. Two ringers against one leave 6 - 3 = 3, though the text counts all three.
    // A ringer that is not cancelled also shuts out the opponent's near shoes: 0.1 earns nothing
    // beside it.
    const Case cases[] = {
        {"nothing near", {MISS, MISS, MISS, MISS}, 0, 0, "NO SCORE", "NoScore"},
        {"one shoe near", {MISS, MISS, MISS, behind(0.2f)}, 0, 1, "ONE POINT", "OnePoint"},
        {"the second's two nearest, the first's third",
         {behind(0.25f), MISS, behind(0.1f), behind(0.2f)},
         0,
         2,
         "TWO POINTS",
         "TwoPoints"},
        {"nearest, second, third by turns",
         {behind(0.05f), behind(0.25f), behind(0.1f), MISS},
         1,
         0,
         "ONE POINT",
         "OnePoint"},
        {"two ringers each", {RINGER, RINGER, RINGER, RINGER}, 0, 0, "FOUR DEAD", "FourDead"},
        {"a ringer each, nothing near",
         {RINGER, MISS, MISS, RINGER},
         0,
         0,
         "ONE RINGER EACH, NO SCORE",
         "OneRingerEachNoScore"},
        {"a ringer each, one shoe near",
         {RINGER, MISS, behind(0.2f), RINGER},
         0,
         1,
         "ONE RINGER EACH, ONE POINT",
         "OneRingerEachOnePoint"},
        {"a ringer each, the nearer other shoe scores",
         {RINGER, behind(0.2f), behind(0.1f), RINGER},
         0,
         1,
         "ONE RINGER EACH, ONE POINT",
         "OneRingerEachOnePoint"},
        {"a ringer each, equally near: the first player",
         {RINGER, behind(0.1f), behind(0.1f), RINGER},
         1,
         0,
         "ONE RINGER EACH, ONE POINT",
         "OneRingerEachOnePoint"},
        {"two ringers against one",
         {RINGER, RINGER, RINGER, behind(0.1f)},
         3,
         0,
         "THREE RINGERS, THREE POINTS",
         "ThreeRingersThreePoints"},
        {"two ringers against none",
         {behind(0.1f), behind(0.1f), RINGER, RINGER},
         0,
         6,
         "TWO RINGERS, SIX POINTS",
         "TwoRingersSixPoints"},
        {"one ringer, his other shoe nearest",
         {RINGER, behind(0.05f), behind(0.1f), behind(0.2f)},
         4,
         0,
         "ONE RINGER, FOUR POINTS",
         "OneRingerFourPoints"},
        {"one ringer, the other player's shoe nearer",
         {RINGER, behind(0.2f), behind(0.1f), MISS},
         3,
         0,
         "ONE RINGER, THREE POINTS",
         "OneRingerThreePoints"},
        {"one ringer, nothing near",
         {MISS, MISS, MISS, RINGER},
         0,
         3,
         "ONE RINGER, THREE POINTS",
         "OneRingerThreePoints"},
    };
    for (const Case& c : cases) {
        Rules& rules = start(0, 2);
        for (uint32_t i = 0; i < 4; ++i)
            lay(rules, i, c.shoes[i]);
        cues->played.clear();
        rules.scoreRound();
        EXPECT_EQ(totals(rules, 0), c.first) << c.what;
        EXPECT_EQ(totals(rules, 1), c.second) << c.what;
        // Both rounds are closed: the round tallies went into the totals.
        EXPECT_EQ(roundPoints(rules, 0), c.first) << c.what;
        EXPECT_EQ(roundPoints(rules, 1), c.second) << c.what;
        EXPECT_EQ(rules.getResultText(), c.text) << c.what;
        EXPECT_EQ(cues->played, std::vector<std::string>{c.cue}) << c.what;
    }
}

// A ringer is worth 8 here and a shoe outside the rings 1, so 7 ringers and 5 others make 56 + 5 =
// 61.
TEST_F(Scoring, LightningScoresTheTurnsShoesByZoneWithARemarkByThePoints) {
    struct Case {
        int32_t ringers, outside, points;
        // Appended straight to the sentence, so it brings its own leading space. An empty one
        // leaves the sentence ending at its full stop.
        const char* remark;
        const char* cue;
    };
    // The cases stand in pairs on both sides of each step: a remark needs more than 60, 50, 40, 30
    // or 20 points, so 61 and 60 differ while 60 and 51 share one.
    const Case cases[] = {
        {15, 0, 120, " Unbeliveable.", "Unbelieveable"},
        {7, 5, 61, " Unbeliveable.", "Unbelieveable"},
        {7, 4, 60, " Triple Yay.", "TripleYay"},
        {6, 3, 51, " Triple Yay.", "TripleYay"},
        {6, 2, 50, " Double Yay.", "DoubleYay"},
        {5, 1, 41, " Double Yay.", "DoubleYay"},
        {5, 0, 40, " Yay.", "Yay"},
        {3, 7, 31, " Yay.", "Yay"},
        {3, 6, 30, " Eh.", "Eh"},
        {2, 5, 21, " Eh.", "Eh"},
        {2, 4, 20, "", "WahWah"},
        {0, 0, 0, "", "WahWah"},
    };
    for (const Case& c : cases) {
        Rules& rules = start(2, 1);
        rules.resetRound();
        // The ringers have the lowest indices, so releasing the first shoes up to this number
        // takes all ringers and then the wanted misses. In the last case nothing is released and
        // the fifteen shoes lying outside give 0 instead of 15.
        const int32_t thrown = c.ringers + c.outside;
        for (int32_t i = 0; i < 15; ++i)
            lay(rules, uint32_t(i), i < c.ringers ? RINGER : MISS);
        // Only the released shoes count, however the others lie.
        for (int32_t i = 0; i < thrown; ++i)
            rules.onHorseshoeThrown(rules.getHorseshoes()[i]);
        cues->played.clear();
        rules.scoreRound();
        EXPECT_EQ(totals(rules, 0), c.points);
        EXPECT_EQ(rules.getResultText(),
                  "Player 1 scored " + std::to_string(c.points) + " points this round." + c.remark);
        EXPECT_EQ(cues->played, std::vector<std::string>{c.cue}) << c.points;
    }
}

TEST_F(Scoring, LightningZonesAreTheRingsOfThePlayersDifficulty) {
    Rules& rules = start(2, 1); // "Easy": 0.8, 1.6, 2.4
    rules.resetRound();
    // One shoe just inside each ring and one just past the last: 2.3 is within 2.4 and earns 2,
    // while 2.5 is outside and earns 1. With the ringer's 8 the sum is 19.
    const Vector3f shoes[] = {RINGER, behind(0.7f), behind(1.5f), behind(2.3f), behind(2.5f)};
    for (uint32_t i = 0; i < 5; ++i) {
        lay(rules, i, shoes[i]);
        rules.onHorseshoeThrown(rules.getHorseshoes()[i]);
    }
    rules.scoreRound();
    EXPECT_EQ(totals(rules, 0), 8 + 5 + 3 + 2 + 1);
}

TEST_F(Scoring, TheLightningTimerRunsFromTheFirstReleaseAndStopsAtZero) {
    // The cast to a reference throws if the game type gave other rules, so the test cannot go on
    // with the wrong ones.
    auto& rules = dynamic_cast<LightningRules&>(start(2, 1));
    Vantor::Entities::Game& game = *rules.getGame();
    // Each update now takes 4 seconds off, without real time passing: 10, 6, 2, and then 0 instead
    // of -2.
    game.getClock().step = 4.0f;
    rules.resetRound();
    ASSERT_TRUE(rules.advanceThrow());
    rules.update();
    EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 10.0f) << "not before the first release";
    rules.onHorseshoeThrown(rules.getHorseshoes()[0]);
    rules.update();
    EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 6.0f);
    EXPECT_FALSE(rules.isLastThrow());
    rules.update();
    rules.update();
    EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 0.0f) << "clamped";
    // One shoe of fifteen is thrown, yet the empty clock alone makes this the last throw and ends
    // the round.
    EXPECT_TRUE(rules.isLastThrow());
    EXPECT_TRUE(rules.isRoundOver());
    rules.update();
    EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 0.0f);
    EXPECT_TRUE(rules.resetRound());
    EXPECT_FLOAT_EQ(rules.getTimeRemaining(), 10.0f);
}

TEST_F(Scoring, LightningPlayersTakeTurnsForThreeRoundsSeeingTheirOwnRings) {
    auto& rules = dynamic_cast<LightningRules&>(start(2, 2));
    // True only if all the player's rings are visible. False says that at least one is hidden.
    const auto ringsShown = [&](uint32_t player) {
        for (const auto& ring : rules.getScoreRecord(player)->getRings())
            if (!ring.get()->isVisible())
                return false;
        return true;
    };
    // The game reset the round once: the first player's turn, no throw current.
    EXPECT_EQ(rules.getCurrentPlayer(), 0);
    EXPECT_EQ(rules.getCurrentThrowIndex(), Rules::NONE);
    for (uint32_t round = 0; round < 3; ++round) {
        for (uint32_t player = 0; player < 2; ++player) {
            const std::string what =
                "round " + std::to_string(round + 1) + ", player " + std::to_string(player + 1);
            ASSERT_TRUE(rules.advanceThrow()) << what;
            // Shoes 0 to 14 belong to the first player and 15 to 29 to the second.
            EXPECT_EQ(rules.getCurrentThrowIndex(), 15 * player) << what;
            EXPECT_EQ(rules.getCurrentThrowerHandle(), rules.getPlayerHandle(player)) << what;
            EXPECT_TRUE(ringsShown(player)) << what;
            EXPECT_FALSE(ringsShown(1 - player)) << what;
            // Every shoe of the turn thrown in time: the turn ends at its last shoe.
            for (uint32_t shoe = 0; shoe < 15; ++shoe) {
                EXPECT_EQ(rules.isLastThrow(), shoe == 14) << what << " shoe " << shoe;
                rules.onHorseshoeThrown(rules.getHorseshoes()[15 * player + shoe]);
                // There is no advance after the fifteenth shoe, because that call must return
                // false and is checked on its own below.
                if (shoe < 14) {
                    ASSERT_TRUE(rules.advanceThrow()) << what << " shoe " << shoe;
                }
            }
            EXPECT_FALSE(rules.advanceThrow()) << what << ": the turn is over";
            EXPECT_TRUE(rules.isRoundOver()) << what;
            rules.scoreRound();
            rules.endRound();
            // Asked between endRound and resetRound: the game ends with the second player's turn
            // of the third round, the sixth turn in all.
            EXPECT_EQ(rules.hasGameEnded(), round == 2 && player == 1) << what;
            EXPECT_TRUE(rules.resetRound()) << what;
            EXPECT_EQ(rules.getCurrentPlayer(), int32_t(1 - player)) << what;
            // The reset already points at the next player's first shoe. The advanceThrow at the
            // top of the loop leaves it there, as that shoe is not thrown yet.
            EXPECT_EQ(rules.getCurrentThrowIndex(), 15 * (1 - player)) << what;
            // A new round clears both round tallies; the second turn keeps the first's.
            EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, player == 0 ? 15 : 0)
                << what;
        }
    }
    // A round holds one turn of each player, so six turns count as three.
    EXPECT_EQ(rules.getRoundsPlayed(), 3u);
}
