// A level of play from its file: the rules' scene level, the horseshoes waiting in the
// camera rig, the rings at the stakes, and levels that can't start.
#include "game/Difficulty.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Camera.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/OfficialRules.h"

#include "tests/game/entities/GameFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace QuorTest;
using Quor::Vector3f;
using QuorTest::replaced;
using QuorTest::shippedFile;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Rules;
using Vantor::Entities::ScoreRecord;
using Vantor::Entities::ScoringRing;

namespace {

class StartingALevel : public GameFixture {};

// Compares component by component within 1e-6, as the expected values are decimal fractions that
// floats can't hold exactly. The index in the message tells which component differs.
void expectNear(const Vector3f& actual, const Vector3f& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " [" << i << "]";
}

// The Meadow file with a second stake at the far end.
std::string twoStakes() {
    // The text inserted ends with the same opening of the camera's tag that it replaces, so the
    // camera actor stays whole and the new stake stands just before it.
    return replaced(shippedFile("Levels/Meadow.xml"), "<Actor class=\"Camera\"",
                    "<Actor class=\"Stake\" position=\"(0, 20, 0)\"/>\n  <Actor class=\"Camera\"");
}

} // namespace

TEST_F(StartingALevel, OfficialForTwoHangsFourShoesInTheRigAndOneRingEachAtTheStake) {
    Vantor::Entities::Game& game = newGame(2);
    // The second argument picks the game type by its place in the registry: 0 is official here, 1
    // classic and 2 lightning in the tests below.
    ASSERT_TRUE(game.startLevel("Levels/Meadow.xml", 0));
    Rules* rules = game.getRules();
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Entities::OfficialRules*>(rules), nullptr);
    Vantor::Entities::Level* level = rules->getLevelHandle().get();
    ASSERT_NE(level, nullptr);
    // The level is the rules' first child. Both sides are turned into handles of the base type,
    // since the child and the level have different static types.
    EXPECT_EQ(Quor::Entities::EntityHandle<Quor::Entities::Entity>(rules->getChild(0)),
              Quor::Entities::EntityHandle<Quor::Entities::Entity>(level));
    EXPECT_EQ(rules->getCurrentThrowIndex(), Rules::NONE) << "the round is reset";

    auto* camera = dynamic_cast<Vantor::Entities::Camera*>(rules->getCamera().get());
    ASSERT_NE(camera, nullptr);
    struct Shoe {
        int32_t owner;
        Vector3f colour, rest;
    };
    const Vector3f red(0.9f, 0.4f, 0.1f), blue(0.4f, 0.6f, 0.95f);
    // The side follows the owner, x = -1 for the first player and 1 for the second, while the
    // height falls by 0.1 with each shoe across both players: 2.5, 2.4, 2.3, 2.2.
    const Shoe shoes[] = {{0, red, {-1.0f, 2.5f, -2.0f}},
                          {0, red, {-1.0f, 2.4f, -2.0f}},
                          {1, blue, {1.0f, 2.3f, -2.0f}},
                          {1, blue, {1.0f, 2.2f, -2.0f}}};
    ASSERT_EQ(rules->getHorseshoeCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const std::string what = "shoe " + std::to_string(i);
        Horseshoe* shoe = rules->getHorseshoe(i);
        ASSERT_NE(shoe, nullptr) << what;
        EXPECT_EQ(shoe->getOwner(), shoes[i].owner) << what;
        expectNear(shoe->getColour(), shoes[i].colour, what + " colour");
        expectNear(shoe->getRestPosition(), shoes[i].rest, what + " rest");
        expectNear(shoe->getTransform().getTranslation(), shoes[i].rest, what + " placed");
        EXPECT_FALSE(shoe->isInFlight()) << what;
        // The shoes are siblings of the camera, not its children, so their rest positions are
        // relative to the rig that holds both.
        EXPECT_EQ(shoe->getParent(), camera->getParent()) << what << " waits in the rig";
        EXPECT_NE(shoe->getConstruct(), nullptr) << what << ": the settings' model";
    }

    ASSERT_EQ(rules->getStakes().size(), 1u);
    const Vector3f yellow(1.0f, 1.0f, 0.0f);
    for (uint32_t p = 0; p < 2; ++p) {
        ScoreRecord* record = rules->getScoreRecord(p);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getPlayerHandle(), game.getPlayer(p));
        ASSERT_EQ(record->getRings().size(), 1u);
        // The record refers to its rings by handle, while each ring's parent is the stake, as
        // checked at the end of the loop.
        ScoringRing* ring = record->getRings()[0].get();
        ASSERT_NE(ring, nullptr);
        // Rings start hidden; they are shown as the throws reach their player.
        EXPECT_FALSE(ring->isVisible());
        EXPECT_FLOAT_EQ(ring->getRadius(), 0.30456853f);
        expectNear(Vector3f(ring->getMaterial().getColor()[0], ring->getMaterial().getColor()[1],
                            ring->getMaterial().getColor()[2]),
                   yellow, "ring colour");
        EXPECT_EQ(ring->getParent(), rules->getStakes()[0].get());
    }
}

// Each player gets three rings at every stake, sized by that player's own difficulty, and the
// record lists them stake by stake.
TEST_F(StartingALevel, LightningRingsGrowByDifficultyAtEveryStakeInTheOrderMet) {
    write("Levels/TwoStakes.xml", twoStakes());
    Vantor::Entities::Game& game = newGame(2);
    // The difficulty has to be set before the start, because the rings are made with their radii
    // while the level starts.
    game.getPlayer(1).get()->setDifficulty(Vantor::Difficulty::HARD);
    ASSERT_TRUE(game.startLevel("Levels/TwoStakes.xml", 2));
    Rules* rules = game.getRules();
    ASSERT_EQ(rules->getStakes().size(), 2u);
    // Fifteen shoes for each of the two players.
    ASSERT_EQ(rules->getHorseshoeCount(), 30u);
    // A turn's shoes wait in their own row: shoe 15 is player 2's first.
    expectNear(rules->getHorseshoe(15)->getRestPosition(), {1.0f, 2.5f, -2.0f}, "shoe 15");
    // The last of the second player's fifteen lies 14 steps of 0.1 below the first: 2.5 - 1.4 =
    // 1.1.
    expectNear(rules->getHorseshoe(29)->getRestPosition(), {1.0f, 1.1f, -2.0f}, "shoe 29");

    // The radii are multiples of a step, 0.8 for the first player and 0.3 for the hard one, so the
    // hard player's largest ring is hardly bigger than the other's smallest.
    const float radii[2][3] = {{0.8f, 1.6f, 2.4f}, {0.3f, 0.6f, 0.9f}};
    const Vector3f colours[3] = {{1, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (uint32_t p = 0; p < 2; ++p) {
        const auto& rings = rules->getScoreRecord(p)->getRings();
        ASSERT_EQ(rings.size(), 6u);
        for (uint32_t j = 0; j < 6; ++j) {
            ScoringRing* ring = rings[j].get();
            ASSERT_NE(ring, nullptr);
            // The remainder picks the ring's size and colour and the quotient its stake. Ring 4,
            // for example, is the second ring (4 % 3 = 1) of the second stake (4 / 3 = 1), with
            // radius 1.6 for the first player.
            EXPECT_FLOAT_EQ(ring->getRadius(), radii[p][j % 3]) << p << " ring " << j;
            const float* c = ring->getMaterial().getColor();
            expectNear(Vector3f(c[0], c[1], c[2]), colours[j % 3], "ring colour");
            EXPECT_EQ(ring->getParent(), rules->getStakes()[j / 3].get());
        }
    }
}

// A failed start must leave the running game untouched: the same rules, the same score records and
// no entities left over from the attempt.
TEST_F(StartingALevel, ABrokenLevelFailsAndThePreviousLevelOfPlayStaysWithItsScores) {
    const std::string meadow = shippedFile("Levels/Meadow.xml");
    // The broken files are all derived from this text, so without it the cases would prove
    // nothing.
    ASSERT_FALSE(meadow.empty());
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"no height field", withoutHeightField(meadow), "The level file has no HeightField"},
        {"no camera", withoutCamera(meadow), "The level file has no Camera actor"},
        {"no stake", withoutStake(meadow), "The level file has no Stake actor"},
        {"a missing colour map", replaced(meadow, "MeadowGround.bmp", "Nothing.bmp"),
         "Can't load the colour map"},
        {"a cut file", meadow.substr(0, meadow.size() / 2), "Malformed XML document"},
    };

    Vantor::Entities::Game& game = newGame(2);
    // The good level is a classic game, while the broken ones are started as official, so a
    // half-done switch would show.
    ASSERT_TRUE(game.startLevel("Levels/Meadow.xml", 1));
    Rules* first = game.getRules();
    // A score that no fresh record would have, to be found again after all the failures.
    first->getScoreRecord(1)->getTotals().points = 7;
    ScoreRecord* kept = first->getScoreRecord(1);
    // Counted once the good level stands, so that each failed attempt can be compared with the
    // same number.
    const uint32_t entities = app->getEntityCount();
    for (const Case& c : cases) {
        write("Levels/Broken.xml", c.text);
        QuorTest::LogCapture log(2);
        EXPECT_FALSE(game.startLevel("Levels/Broken.xml", 0)) << c.what;
        EXPECT_TRUE(log.hasLine(std::string("Error starting level. Levels/Broken.xml: ") + c.error))
            << c.what << ": " << log.text;
        EXPECT_EQ(game.getRules(), first) << c.what;
        EXPECT_EQ(first->getScoreRecord(1), kept) << c.what;
        // The attempt must not leave a second score record with the player; the one record belongs
        // to the level still in play.
        EXPECT_EQ(game.getPlayerRecord(1).getRecords().size(), 1u) << c.what;
        EXPECT_EQ(app->getEntityCount(), entities) << c.what << ": nothing is left behind";
    }
    EXPECT_EQ(first->getScoreRecord(1)->getTotals().points, 7);
}

// A model named outside the game's data is refused, and one that can't be loaded is
// told: either way that side's horseshoes show their outline and the level plays.
TEST_F(StartingALevel, AHorseshoeModelThatIsRefusedOrCantBeLoadedLeavesTheOutline) {
    // Two names that exist but hold no model: a file with other text, and a folder that carries a
    // model's name.
    write("Levels/Garbage.3ds", "not a model");
    std::filesystem::create_directory("Levels/Folder.3ds");
    struct Case {
        const char* file;
        const char* told;
    };
    const Case cases[] = {
        {"../Outside.3ds", "Refused the file name ../Outside.3ds"},
        {"Levels/Nothing.3ds", "Can't load the horseshoe model Levels/Nothing.3ds"},
        {"Levels/Garbage.3ds", "Can't load the horseshoe model Levels/Garbage.3ds"},
        {"Levels/Folder.3ds", "Can't load the horseshoe model Levels/Folder.3ds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The bad name is written as the first model and a good one as the second, so that one
        // level shows both outcomes side by side.
        write("Settings.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<Vantor><Horseshoe><Construct filename=\"") +
                                  c.file +
                                  "\"/><Construct filename=\"Levels/QZBlue.3ds\"/>"
                                  "</Horseshoe></Vantor>\n");
        // The settings have to be loaded before the level starts, as the start takes the horseshoe
        // models from them.
        ASSERT_TRUE(Vantor::Config::SettingsManager::getInstance().load());
        // Loading keeps the name as written, even the one that points outside; it is refused only
        // when the level starts.
        ASSERT_EQ(Vantor::Config::SettingsManager::getInstance().getHorseshoeModels()[0].filename,
                  c.file);
        Vantor::Entities::Game& game = newGame(2);
        QuorTest::LogCapture log(2);
        // The start succeeds in spite of the model, unlike with a broken level file.
        ASSERT_TRUE(game.startLevel("Levels/Meadow.xml", 0));
        Rules* rules = game.getRules();
        // Two shoes share the model, yet the message comes once. The line end is part of the text
        // counted, so nothing may follow the name.
        EXPECT_EQ(log.count(std::string(c.told) + "\r\n"), 1) << log.text;
        // Official play gives each player two shoes: 0 and 1 belong to the side with the bad
        // model, and shoe 2 is the first of the other side.
        EXPECT_EQ(rules->getHorseshoe(0)->getConstruct(), nullptr);
        EXPECT_EQ(rules->getHorseshoe(1)->getConstruct(), nullptr);
        EXPECT_NE(rules->getHorseshoe(2)->getConstruct(), nullptr);
        // The game ends with its case, so that the next one starts with a game of its own under
        // the new settings.
        game.destroy();
    }
}
