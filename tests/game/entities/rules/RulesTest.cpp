// The rules' bookkeeping without a level: the order of throws with the rings they show,
// rounds and the end of the game, the score messages; the factories and the game types.
#include "game/GameType.h"
#include "game/RulesFactory.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/ClassicRulesFactory.h"
#include "game/entities/rules/LightningRules.h"
#include "game/entities/rules/OfficialRules.h"
#include "game/entities/rules/RulesFactoryRegistry.h"

#include "tests/game/entities/GameFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

using namespace QuorTest;
using Vantor::GameType;
using Vantor::RulesFactoryRegistry;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Rules;
using Vantor::Entities::ScoreRecord;
using Vantor::Entities::ScoringRing;

namespace {

// Rules of the game type for a game of that many players, not started: each player has a
// score record with one hidden ring, and the round its horseshoes, owned as the start
// would own them.
class RulesBookkeeping : public GameFixture {
protected:
    // Builds by hand what starting a level would, in an order that matters: the rules join the
    // game, each player gets a record, and only then can the rules' getScoreRecord find it to take
    // the ring. The type index is the factory's place in the registry.
    Rules& make(uint32_t typeIndex, uint32_t players) {
        Vantor::Entities::Game& game = newGame(players);
        Rules* made = RulesFactoryRegistry::getInstance().get(typeIndex).createRules(
            &game, "Levels/Meadow.xml");
        game.addChild(EntityHandle<Quor::Entities::Entity>(made));
        for (uint32_t p = 0; p < players; ++p) {
            game.getPlayerRecord(p).addRecord(std::make_unique<ScoreRecord>());
            auto* ring = new ScoringRing;
            ring->setVisible(false);
            made->getScoreRecord(p)->getRings().push_back(ring);
        }
        for (uint32_t i = 0; i < made->getHorseshoesPerPlayer() * players; ++i) {
            auto* horseshoe = new Horseshoe(Quor::Transform(), 1.0f);
            // Shoes are grouped by player: with two shoes each, indices 0 to 3 give the owners 0,
            // 0, 1, 1.
            horseshoe->setOwner(int32_t(i / made->getHorseshoesPerPlayer()));
            made->getHorseshoes().push_back(horseshoe);
        }
        return *made;
    }
    static bool ringShown(Rules& rules, uint32_t player) {
        return rules.getScoreRecord(player)->getRings()[0].get()->isVisible();
    }
    // Writes the totals directly, without playing a round, so a test can set any score before it
    // asks about the end of the game.
    static void setTotals(Rules& rules, int32_t first, int32_t second) {
        rules.getScoreRecord(0)->getTotals().points = first;
        rules.getScoreRecord(1)->getTotals().points = second;
    }
};

} // namespace

// Each player throws all shoes before the next one starts, and a ring once shown stays visible
// when the turn passes on.
TEST_F(RulesBookkeeping, TwoPlayersWithTwoShoesThrowInTurnAndSeeTheirRings) {
    Rules& rules = make(0, 2); // official: two shoes each
    ASSERT_EQ(rules.getHorseshoesPerPlayer(), 2u);
    ASSERT_TRUE(rules.resetRound());
    // No throw is current, and the first throw reads as 0.
    EXPECT_EQ(rules.getCurrentThrow(), 0u);
    // Before the first throw the lenient getters give an invalid handle rather than fail.
    EXPECT_EQ(rules.getCurrentHorseshoeHandle().getId(), Quor::Entities::INVALID_ENTITY_ID);
    EXPECT_EQ(rules.getCurrentThrowerHandle().getId(), Quor::Entities::INVALID_ENTITY_ID);

    struct Throw {
        uint32_t player;
        bool firstRing, secondRing, last;
    };
    // The second player's ring appears at the third throw, when that player's turn begins; the
    // first player's is visible from the first throw on.
    const Throw expected[] = {{0, true, false, false},
                              {0, true, false, false},
                              {1, true, true, false},
                              {1, true, true, true}};
    for (uint32_t i = 0; i < 4; ++i) {
        // A reset round has no current throw, so even the first one needs an advance.
        ASSERT_TRUE(rules.advanceThrow()) << "throw " << i;
        EXPECT_EQ(rules.getCurrentThrow(), i);
        EXPECT_EQ(rules.getCurrentHorseshoeHandle(), rules.getHorseshoes()[i]);
        EXPECT_EQ(rules.getCurrentThrowerHandle(), rules.getPlayerHandle(expected[i].player))
            << "throw " << i;
        EXPECT_EQ(ringShown(rules, 0), expected[i].firstRing) << "throw " << i;
        EXPECT_EQ(ringShown(rules, 1), expected[i].secondRing) << "throw " << i;
        EXPECT_EQ(rules.isLastThrow(), expected[i].last) << "throw " << i;
        EXPECT_FALSE(rules.isRoundOver());
    }
    // The fifth advance returns false but still moves past the last throw, which is what makes the
    // round over.
    EXPECT_FALSE(rules.advanceThrow());
    EXPECT_TRUE(rules.isRoundOver());
    // Past the last player there is no thrower and no horseshoe.
    EXPECT_EQ(rules.getCurrentThrowerHandle().getId(), Quor::Entities::INVALID_ENTITY_ID);
    EXPECT_EQ(rules.getCurrentHorseshoeHandle().getId(), Quor::Entities::INVALID_ENTITY_ID);
    // Unlike getCurrentHorseshoeHandle, which gives an invalid handle here, this getter throws
    // when no throw is current.
    EXPECT_THROW(rules.getThrowHorseshoeHandle(), std::out_of_range);

    // Each release counts for the horseshoe's owner.
    rules.onHorseshoeThrown(rules.getHorseshoes()[2]);
    // The round is over and nobody is the thrower, so the count can only come from the owner,
    // player index 1, who gets both.
    rules.onHorseshoeThrown(rules.getHorseshoes()[3]);
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().thrown, 0);
    EXPECT_EQ(rules.getScoreRecord(1)->getRoundTally().thrown, 2);

    // Players count from 0, so the second player's first throw is 2, after the two shoes of the
    // first. An index beyond the players gives -1 here, while getScoreRecord throws for it.
    EXPECT_EQ(rules.getFirstThrowOf(1), 2);
    EXPECT_EQ(rules.getFirstThrowOf(2), -1);
    EXPECT_THROW(rules.getScoreRecord(2), std::out_of_range);
}

// Either limit is enough to end the game, but it is judged only once a round has ended.
TEST_F(RulesBookkeeping, TheGameEndsByPointsOrByRounds) {
    struct Case {
        const char* what;
        int32_t first, second, pointsToWin;
        uint32_t maxRounds, rounds;
        bool over;
        int32_t best, leader;
    };
    // The first case is a tie, in which the lower index leads. In the fourth, 50 points end
    // nothing because there is no points limit, and in the last the rounds run out although nobody
    // has 13 points.
    const Case cases[] = {
        {"13 and 13 to 13", 13, 13, 13, Rules::NONE, 1, true, 13, 0},
        {"5 and 9 to 21", 5, 9, 21, Rules::NONE, 1, false, 9, 1},
        {"21 reached", 4, 21, 21, Rules::NONE, 1, true, 21, 1},
        {"2 of 3 rounds", 50, 0, Rules::NO_POINTS_LIMIT, 3, 2, false, 50, 0},
        {"3 of 3 rounds", 0, 0, Rules::NO_POINTS_LIMIT, 3, 3, true, 0, 0},
        {"3 rounds, points short", 1, 2, 13, 3, 3, true, 2, 1},
    };
    for (const Case& c : cases) {
        Rules& rules = make(1, 2);
        // Both limits are replaced, so the classic type's own values play no part in the cases.
        rules.setPointsToWin(c.pointsToWin);
        rules.setMaxRounds(c.maxRounds);
        setTotals(rules, c.first, c.second);
        // The totals may already meet the points limit here, as 13 does in the first case, yet the
        // game isn't over before a round is.
        EXPECT_FALSE(rules.isGameOver()) << c.what << ": no round ended yet";
        for (uint32_t r = 0; r < c.rounds; ++r) {
            // Asked before every round, so a game of three rounds must still be open after the
            // second and end exactly with the third.
            EXPECT_FALSE(rules.hasGameEnded()) << c.what << " before round " << r + 1;
            rules.endRound();
        }
        EXPECT_EQ(rules.getRoundsPlayed(), c.rounds) << c.what;
        EXPECT_FALSE(rules.isFirstRound()) << c.what;
        EXPECT_EQ(rules.isGameOver(), c.over) << c.what;
        EXPECT_EQ(rules.hasGameEnded(), c.over) << c.what;
        int32_t best = 0, leader = 0;
        // Gives both results through its parameters: the highest total and the index of the player
        // who has it.
        rules.getLeader(best, leader);
        EXPECT_EQ(best, c.best) << c.what;
        EXPECT_EQ(leader, c.leader) << c.what;
        rules.destroy();
    }
}

TEST_F(RulesBookkeeping, AfterTheGameTheRoundIsClearedButNoNewOneOpens) {
    Rules& rules = make(0, 1);
    int32_t best = 0, leader = 0;
    // With no points at all the leader is still player 0 with 0, not a value for nobody.
    rules.getLeader(best, leader);
    EXPECT_EQ(leader, 0);
    EXPECT_EQ(best, 0);
    ASSERT_TRUE(rules.resetRound());
    ASSERT_TRUE(rules.advanceThrow());
    // 13 is the official limit. closeRound must come before endRound, because it carries the
    // round's points into the totals from which the end of the game is judged.
    rules.getScoreRecord(0)->getRoundTally().points = 13;
    rules.getScoreRecord(0)->closeRound();
    rules.endRound();
    ASSERT_TRUE(rules.hasGameEnded());
    EXPECT_TRUE(rules.isRoundOver()) << "the game over ends the round";
    EXPECT_FALSE(rules.advanceThrow());
    EXPECT_FALSE(rules.resetRound());
    // One advance that succeeded and one that was refused lie behind this 1; the refused reset
    // didn't put the index back to NONE.
    EXPECT_EQ(rules.getCurrentThrowIndex(), 1u) << "left where it was";
    // The round's tally is empty again while the totals keep the 13 points.
    EXPECT_EQ(rules.getScoreRecord(0)->getRoundTally().points, 0);
    EXPECT_EQ(rules.getScoreRecord(0)->getTotals().points, 13);
}

TEST_F(RulesBookkeeping, ScoreMessagesNameThePlayerAndTheRoundsPoints) {
    Rules& official = make(0, 2);
    std::string text;
    // The message counts players from 1, while the argument counts from 0.
    official.getScoreMessage(0, text);
    EXPECT_EQ(text, "Player 1 score this round: 0");
    official.getScoreRecord(1)->getRoundTally().points = 6;
    official.getScoreMessage(1, text);
    EXPECT_EQ(text, "Player 2 score this round: 6");

    Rules& lightning = make(2, 1);
    // Filled beforehand, so that the empty result shows the text is overwritten and not just left
    // alone. Lightning has no message for the round.
    text = "x";
    lightning.getScoreMessage(0, text);
    EXPECT_EQ(text, "");
}

// Three conditions have to hold together: the rules have been described, the first round is being
// played, and the player whose turn it is wants hints.
TEST_F(RulesBookkeeping, HintsShowInTheFirstDescribedRoundToPlayersWhoWantThem) {
    Rules& rules = make(0, 2);
    rules.resetRound();
    rules.advanceThrow();
    EXPECT_FALSE(rules.shouldShowHints()) << "not yet described";
    rules.setRulesDescribed(true);
    EXPECT_TRUE(rules.shouldShowHints());
    // The choice belongs to the player, so it is switched off for the current thrower alone.
    rules.getCurrentThrowerHandle().get()->setShowHints(false);
    EXPECT_FALSE(rules.shouldShowHints());
    // Two advances go from throw 0 to throw 2, the second player's first.
    rules.advanceThrow();
    rules.advanceThrow();
    EXPECT_TRUE(rules.shouldShowHints()) << "player 2 wants them";
    rules.endRound();
    rules.resetRound();
    // Three advances after the reset lead to throw 2 again, whose player wants hints, so only the
    // round can be what holds them back.
    rules.advanceThrow();
    rules.advanceThrow();
    rules.advanceThrow();
    EXPECT_FALSE(rules.shouldShowHints()) << "the second round";
}

TEST(RulesFactories, OneForEachGameTypeInTheRegistrysOrder) {
    const RulesFactoryRegistry& registry = RulesFactoryRegistry::getInstance();
    ASSERT_EQ(registry.getCount(), 3u);
    // The type is held by reference, so the address comparisons below test that it is the very
    // same object and not an equal copy.
    struct Case {
        const GameType& type;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {GameType::OFFICIAL, "Official",
         "OFFICIAL HORSESHOES: The first player to score 13 points wins."},
        {GameType::CLASSIC, "Classic",
         "CLASSIC HORSESHOES: The first player to score 21 points wins."},
        {GameType::LIGHTNING, "Lightning",
         "LIGHTNING GAME: The highest score after 3 rounds wins."},
    };
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(&registry.get(i).getGameType(), &cases[i].type);
        EXPECT_EQ(cases[i].type.getOrdinal(), i);
        EXPECT_EQ(cases[i].type.getName(), cases[i].name);
        // Looking up a name gives back the one shared object of that type.
        EXPECT_EQ(&GameType::fromName(cases[i].name), &cases[i].type);
        EXPECT_EQ(registry.get(i).getDescription(), cases[i].description);
        EXPECT_EQ(registry.indexOf(cases[i].type), int32_t(i));
    }
    EXPECT_THROW(registry.get(3), std::out_of_range);
    // An unknown name makes fromName throw, while find reports it with a null pointer.
    EXPECT_EQ(QuorTest::thrownText([] { GameType::fromName("Horseshoes"); }),
              "Unknown enumeration");
    EXPECT_EQ(GameType::find("Horseshoes"), nullptr);
    // A factory of its own is not the registry's.
    Vantor::ClassicRulesFactory other;
    // The search goes by game type and not by factory, so the classic type asked from a separate
    // factory still leads to place 1.
    EXPECT_EQ(registry.indexOf(other.getGameType()), 1);
}

TEST_F(RulesBookkeeping, EachVariantIsMadeWithItsOwnCounts) {
    struct Case {
        uint32_t index;
        uint32_t shoes, rings;
        bool cancellation;
        int32_t pointsToWin;
        uint32_t maxRounds;
    };
    // NONE as the number of rounds means no limit on them. Each type ends by one limit only:
    // official and classic by points, lightning by its three rounds.
    const Case cases[] = {{0, 2, 1, true, 13, Rules::NONE},
                          {1, 3, 1, false, 21, Rules::NONE},
                          {2, 15, 3, false, Rules::NO_POINTS_LIMIT, 3}};
    for (const Case& c : cases) {
        Rules& rules = make(c.index, 1);
        EXPECT_EQ(rules.getHorseshoesPerPlayer(), c.shoes) << c.index;
        EXPECT_EQ(rules.getRingsPerPlayer(), c.rings) << c.index;
        EXPECT_EQ(rules.isCancellationScoring(), c.cancellation) << c.index;
        EXPECT_EQ(rules.getPointsToWin(), c.pointsToWin) << c.index;
        EXPECT_EQ(rules.getMaxRounds(), c.maxRounds) << c.index;
        EXPECT_EQ(&rules.getGameType(),
                  &RulesFactoryRegistry::getInstance().get(c.index).getGameType());
        // The name comes from the path given to the factory, Levels/Meadow.xml, without the folder
        // and the extension.
        EXPECT_EQ(rules.getLevelName(), "Meadow");
        rules.destroy();
    }
}
