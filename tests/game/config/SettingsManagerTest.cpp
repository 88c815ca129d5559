// The game's settings and its elements of "Settings.xml": defaults, what reading makes of
// every element, round trips, and files that can't be loaded, which must never cost the
// user's data.
#include "game/config/SettingsManager.h"
#include "engine/base/DefaultApplication.h"
#include "engine/entities/AbstractEntity.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/io/OutputStream.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/Player.h"
#include "tests/support/ForwardingStorage.h"
#include "tests/support/GameSettingsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ThrownText.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using Quor::Entities::EntityHandle;
using QuorTest::readFile;
using QuorTest::writeFile;
using Vantor::Difficulty;
using Vantor::GameType;
using Vantor::ThrowingStyle;
using Vantor::Config::CustomGameSettings;
using Vantor::Config::HighScore;
using Vantor::Config::SettingsManager;
using Vantor::Entities::PersistentID;
using Vantor::Entities::Player;

namespace {

// Writes texts of "Settings.xml", loads them into fresh managers, and compares what those hold and
// what they write back. Most tests go through loaded(), which writes the file and calls load(),
// and written(), which saves and returns the file in canonical form, so that layout and the order
// of attributes don't count. This helper wraps elements in the root tag, and another root name
// gives a file that must be refused. For a file that fails, the tests look at the log line, the
// kept copy and the defaults. The last tests cover the singleton and a save that is killed
// halfway.
std::string settings(const std::string& inside, const std::string& root = "Vantor") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n" + inside + "</" + root +
           ">\n";
}

// The default models, as written.
const std::string DEFAULT_HORSESHOE =
    "<Horseshoe>"
    "<Construct filename=\"Levels/QZRed.3ds\" position=\"(0.000000, 0.050000, -0.012500)\" "
    "rotation=\"[180.000000, (0.000000, 1.000000, 0.000000)]\"></Construct>"
    "<Construct filename=\"Levels/QZBlue.3ds\" position=\"(0.000000, 0.050000, -0.012500)\" "
    "rotation=\"[180.000000, (0.000000, 1.000000, 0.000000)]\"></Construct>"
    "</Horseshoe>";
// Like the horseshoe text, this is in canonical form, with the attributes sorted by name and an
// end tag for an empty element, so it can be joined directly to what canonical() returns.
const std::string DEFAULT_CUSTOM_GAME =
    "<CustomGameDialog cycleGame=\"true\" cycleScenery=\"true\" game=\"[Random Game]\" "
    "numPlayers=\"1\" scenery=\"[Random Scenery]\"></CustomGameDialog>";
// The shipped "Settings.xml", as the data of the run folder has it.
std::string shippedPath() {
    // The variable must be set in the environment, because getenv() gives null for a missing one
    // and no string can be made from that.
    return std::string(std::getenv("QUOR_SOURCE_DIR")) + "/data/Settings.xml";
}
std::string shippedFile() { return readFile(shippedPath()); }

// A complete player with id 3. The failure cases also put her before the broken element, to show
// that a good player read earlier is dropped with the rest.
const std::string PLAYER_ANN = "<Player id=\"3\" ask=\"false\" showHints=\"true\" name=\"Ann\" "
                               "throwingStyle=\"Arcade\" difficulty=\"Hard\" roundsPlayed=\"4\" "
                               "gamesPlayed=\"7\"/>\n";

// Every element of the file, each attribute in the form the game writes it.
const std::string EVERY_ELEMENT =
    settings("<NextObjectID value=\"12\"/><PlaySounds value=\"true\"/><Sounds enabled=\"true\"/>\n"
             "<Horseshoe scale=\"0.500000\">"
             "<Construct filename=\"Levels/A.3ds\" position=\"(1.000000, 2.000000, 3.000000)\" "
             "rotation=\"[180.000000, (0.000000, 0.000000, 1.000000)]\" scale=\"2.000000\"/>"
             "<Construct filename=\"Levels/B.3ds\"/></Horseshoe>\n" +
             PLAYER_ANN +
             "<Player id=\"11\" ask=\"true\" showHints=\"false\" name=\"Bob\" "
             "throwingStyle=\"Real Touchpad\" difficulty=\"Medium\" roundsPlayed=\"0\" "
             "gamesPlayed=\"1\"/>\n"
             "<DefaultPlayer defaultIndex=\"0\" playerID=\"11\"/>"
             "<DefaultPlayer defaultIndex=\"1\" playerID=\"3\"/>\n"
             "<CustomGameDialog scenery=\"Meadow\" cycleScenery=\"false\" game=\"Lightning\" "
             "cycleGame=\"false\" numPlayers=\"2\"/>\n"
             "<HighScoreLists>"
             "<HighScores type=\"Official\"><Score playerID=\"3\" playerName=\"Ann\" score=\"13\" "
             "numThrown=\"20\" levelName=\"Meadow\" time=\"1234\"/></HighScores>"
             "<HighScores type=\"Lightning\">"
             "<Score playerID=\"11\" playerName=\"Bob\" score=\"24\" numThrown=\"6\" "
             "levelName=\"Dunes\" time=\"99\"/>"
             "<Score playerID=\"3\" playerName=\"Ann\" score=\"-2\" numThrown=\"6\" "
             "levelName=\"Dunes\" time=\"4294967295\"/>"
             "</HighScores></HighScoreLists>\n");

// Tests here work on managers of their own made by loaded(); the singleton, which loads and saves
// by itself, has one test to itself.
class GameSettingsTest : public QuorTest::GameSettingsFixture {
protected:
    // What a manager with nothing read writes: the kit's part of the shipped file, its sounds
    // among them, and the game's defaults.
    static std::string defaultFile() {
        const std::string shipped = canonical(shippedPath());
        // If the shipped file had no sounds, comparing with it would say nothing about whether
        // they are kept.
        EXPECT_NE(shipped.find("<Clip filename=\"Sounds/Yay.wav\">"), std::string::npos);
        // The end tag of the root is cut off, the game's defaults are appended and the root is
        // closed again. The kit's elements therefore come first, in the order the manager writes
        // them.
        return shipped.substr(0, shipped.rfind("</Vantor>")) + DEFAULT_HORSESHOE +
               DEFAULT_CUSTOM_GAME + "</Vantor>";
    }

    // A fresh manager loaded from a file of that text (none when null).
    std::unique_ptr<SettingsManager> loaded(const std::string* file, bool* result = nullptr) {
        // With null nothing is written, but a file that is already in the folder stays and is
        // read. Tests use this to load what an earlier save() wrote.
        if (file)
            writeFile("Settings.xml", *file);
        auto manager = std::make_unique<SettingsManager>();
        // The result of load() is handed out and not checked here. A manager that failed to load
        // is still returned, since the tests also check which defaults it then holds.
        const bool ok = manager->load();
        if (result)
            *result = ok;
        return manager;
    }
    std::unique_ptr<SettingsManager> loaded(const std::string& file) { return loaded(&file); }

    // What the manager writes, in canonical form.
    std::string written(SettingsManager& manager) {
        // This overwrites "Settings.xml", so a test that wants to compare with the text it loaded
        // must take the canonical form of that text before calling this.
        EXPECT_TRUE(manager.save());
        return canonical("Settings.xml");
    }

    // For handles whose player must be alive. A handle of a destroyed player gives null, which is
    // reported as a failure here, while namesOf() shows it as "?".
    static Player& player(const SettingsManager::PlayerHandle& handle) {
        Player* p = handle.get();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static std::string namesOf(const SettingsManager& manager) {
        std::string out;
        for (const auto& handle : manager.getPlayers())
            out += (out.empty() ? "" : ",") + (handle.get() ? handle.get()->getName() : "?");
        return out;
    }
    // A new player as the player dialog makes one, listed with the next id.
    static Player& addPlayer(SettingsManager& manager, const std::string& name) {
        auto* p = new Player;
        p->setName(name);
        // addPlayer() gives the player its persistent id, so the player must not have one yet. The
        // returned reference is good for as long as the player lives.
        manager.addPlayer(SettingsManager::PlayerHandle(p));
        return *p;
    }
};

TEST_F(GameSettingsTest, WithoutAFileTheDefaultsStandAndAreWrittenBack) {
    auto manager = loaded(nullptr);
    EXPECT_TRUE(manager->getPlayers().empty());
    EXPECT_EQ(manager->getHorseshoeModelScale(), 1.0f);
    ASSERT_EQ(manager->getHorseshoeModels().size(), 2u);
    for (const auto& model : manager->getHorseshoeModels()) {
        const Quor::Transform& t = model.transform;
        // The flags name the parts of the transform that are set. The scale is not among them,
        // which is why the default models are written without a scale attribute.
        EXPECT_EQ(t.getFlags(), Quor::Transform::TRANSLATION | Quor::Transform::ROTATION);
        EXPECT_EQ(t.getTranslation(), Quor::Vector3f(0.0f, 0.05f, -0.0125f));
        EXPECT_TRUE(t.getRotation() ==
                    Quor::TQuaternion::fromAxisAngle(180.0f, Quor::Vector3f(0, 1, 0)));
    }
    EXPECT_EQ(manager->getHorseshoeModels()[0].filename, "Levels/QZRed.3ds");
    EXPECT_EQ(manager->getHorseshoeModels()[1].filename, "Levels/QZBlue.3ds");
    const CustomGameSettings& custom = manager->getCustomGameSettings();
    EXPECT_EQ(custom.getScenery(), "[Random Scenery]");
    EXPECT_TRUE(custom.getCycleScenery());
    EXPECT_EQ(custom.getGame(), "[Random Game]");
    EXPECT_TRUE(custom.getCycleGame());
    EXPECT_EQ(custom.getNumPlayers(), 1u);
    EXPECT_EQ(written(*manager), defaultFile());

    // The shipped file, of the kit's elements alone, reads the same.
    auto shipped = loaded(shippedFile());
    // The shipped file has no horseshoe and no custom-game element. Reading it must leave the
    // game's defaults standing, and saving then adds them to the file.
    EXPECT_EQ(written(*shipped), defaultFile());
}

TEST_F(GameSettingsTest, AFileWithEveryElementReadsWholeAndIsWrittenBackAsItWas) {
    auto manager = loaded(EVERY_ELEMENT);
    EXPECT_EQ(manager->getHorseshoeModelScale(), 0.5f);
    ASSERT_EQ(manager->getHorseshoeModels().size(), 2u);
    const Quor::Transform& first = manager->getHorseshoeModels()[0].transform;
    EXPECT_EQ(first.getTranslation(), Quor::Vector3f(1, 2, 3));
    EXPECT_EQ(first.getScale(), 2.0f);
    // A model given by its file name alone sets no part of the transform, so it is written back
    // without position, rotation or scale.
    EXPECT_EQ(manager->getHorseshoeModels()[1].transform.getFlags(), 0u);

    ASSERT_EQ(namesOf(*manager), "Ann,Bob");
    const Player& ann = player(manager->getPlayers()[0]);
    EXPECT_EQ(ann.getPersistentID(), PersistentID(3));
    EXPECT_FALSE(ann.getAskForSettings());
    EXPECT_TRUE(ann.getShowHints());
    EXPECT_EQ(&ann.getThrowingStyle(), &ThrowingStyle::ARCADE);
    EXPECT_EQ(&ann.getDifficulty(), &Difficulty::HARD);
    EXPECT_EQ(ann.getRoundsPlayed(), 4u);
    EXPECT_EQ(ann.getGamesPlayed(), 7u);
    // Slot 0 names id 11, which is Bob, the second player of the list, and slot 1 names Ann. The
    // addresses are compared because a default player is the listed object itself and not a copy.
    EXPECT_EQ(&player(manager->getDefaultPlayer(0)), &player(manager->getPlayers()[1]));
    EXPECT_EQ(&player(manager->getDefaultPlayer(1)), &ann);

    const CustomGameSettings& custom = manager->getCustomGameSettings();
    EXPECT_EQ(custom.getScenery(), "Meadow");
    EXPECT_FALSE(custom.getCycleScenery());
    EXPECT_EQ(custom.getGame(), "Lightning");
    EXPECT_EQ(custom.getNumPlayers(), 2u);

    const auto& lightning = manager->getHighScoreList(GameType::LIGHTNING).getEntries();
    ASSERT_EQ(lightning.size(), 2u);
    // The values are chosen at the edges: points below zero, and the largest time 32 bits can
    // hold, which must not turn into -1 or be cut.
    EXPECT_TRUE(lightning[1] == HighScore(PersistentID(3), "Ann", -2, 6, "Dunes", 0xFFFFFFFFu));
    EXPECT_EQ(manager->getHighScoreList(GameType::OFFICIAL).getEntries().size(), 1u);

    // This has to come before written(), which replaces the file that is being compared.
    const std::string before = canonical("Settings.xml");
    // canonical() giving empty text for both files would let the comparison pass without having
    // compared anything.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(written(*manager), before);
}

TEST_F(GameSettingsTest, WhatIsWrittenReadsBackAsTheSameSettings) {
    auto manager = loaded(nullptr);
    Player& ann = addPlayer(*manager, "Ann");
    ann.setThrowingStyle(ThrowingStyle::MOTION_CONTROLLER);
    ann.setDifficulty(Difficulty::MEDIUM);
    ann.setShowHints(false);
    ann.setGamesPlayed(3);
    Player& bob = addPlayer(*manager, "Bob");
    bob.setAskForSettings(false);
    // The largest count 32 bits can hold must survive being written as text and read again.
    bob.setRoundsPlayed(0xFFFFFFFFu);
    // Only slot 1 is set, so the second manager must find slot 0 still without a player.
    manager->setDefaultPlayerID(1, bob.getPersistentID());
    CustomGameSettings custom;
    custom.setScenery("Levels/Beach");
    custom.setCycleGame(false);
    custom.setNumPlayers(2);
    manager->setCustomGameSettings(custom);
    manager->getHighScoreList(GameType::CLASSIC).add(HighScore(ann, 21, 40, "Beach", 7));
    manager->getHighScoreList(GameType::CLASSIC).add(HighScore(bob, -5, 40, "Beach", 8));
    manager->getHighScoreList(GameType::LIGHTNING); // made, and empty
    ASSERT_TRUE(manager->save());

    // Null keeps the file that was just saved. The first manager stays alive beside the second, so
    // each value can be compared between two separate sets of players.
    auto again = loaded(nullptr);
    ASSERT_EQ(namesOf(*again), "Ann,Bob");
    for (size_t i = 0; i < 2; ++i) {
        const Player& was = player(manager->getPlayers()[i]);
        const Player& is = player(again->getPlayers()[i]);
        EXPECT_EQ(is.getPersistentID(), was.getPersistentID());
        EXPECT_EQ(is.getAskForSettings(), was.getAskForSettings());
        EXPECT_EQ(is.getShowHints(), was.getShowHints());
        EXPECT_EQ(&is.getThrowingStyle(), &was.getThrowingStyle());
        EXPECT_EQ(&is.getDifficulty(), &was.getDifficulty());
        EXPECT_EQ(is.getRoundsPlayed(), was.getRoundsPlayed());
        EXPECT_EQ(is.getGamesPlayed(), was.getGamesPlayed());
    }
    EXPECT_FALSE(again->getDefaultPlayerID(0).isValid());
    EXPECT_EQ(again->getDefaultPlayerID(1), bob.getPersistentID());
    EXPECT_EQ(again->getCustomGameSettings().getScenery(), "Levels/Beach");
    EXPECT_FALSE(again->getCustomGameSettings().getCycleGame());
    EXPECT_EQ(again->getCustomGameSettings().getNumPlayers(), 2u);
    EXPECT_EQ(again->getHighScoreList(GameType::CLASSIC).getEntries(),
              manager->getHighScoreList(GameType::CLASSIC).getEntries());
    // The counter is saved too; if it started again after a load, new players could get ids that
    // are already in use.
    EXPECT_EQ(again->peekNextObjectID(), manager->peekNextObjectID());
    const std::string before = canonical("Settings.xml");
    // Saving what was just read must give the same file, so repeated loads and saves do not slowly
    // change it.
    EXPECT_EQ(written(*again), before);
}

TEST_F(GameSettingsTest, EachElementReadsByItsRules) {
    // Each case loads one piece of settings and looks for parts of the text in the saved file,
    // some that must be there and others that must not. A null warning leaves the log unchecked;
    // it does not claim that nothing was logged.
    struct Case {
        const char* what;
        std::string inside;
        std::vector<std::string> written;
        std::vector<std::string> notWritten;
        const char* warning;
    };
    // The three attributes a player cannot do without. The cases put an id or other attributes
    // before them, or leave these out to make a bad player.
    const std::string player = "name=\"P\" throwingStyle=\"Real Mouse\" difficulty=\"Easy\"";
    // The expected parts are in canonical form. The score "010" is octal under "%i" and is written
    // as 8, while numThrown="0x10" comes out as 0. A turn of 0 degrees and a position of zeros set
    // nothing, so the model keeps only its file name, and the 45 degrees of "angle" are not used
    // in their place. A list that was read empty leaves the outer HighScoreLists element in the
    // file but no HighScores element inside it.
    const Case cases[] = {
        {"a player without an id gets the next id",
         "<NextObjectID value=\"5\"/><Player " + player + "/>",
         {"<Player ask=\"true\" difficulty=\"Easy\" gamesPlayed=\"0\" id=\"5\" name=\"P\" "
          "roundsPlayed=\"0\" showHints=\"true\" throwingStyle=\"Real Mouse\">",
          "<NextObjectID value=\"6\">"},
         {},
         nullptr},
        {"an unreadable id counts as none",
         "<NextObjectID value=\"5\"/><Player id=\"x\" " + player + "/>",
         {"id=\"5\""},
         {},
         nullptr},
        {"only \"true\" is true; unreadable counters are 0",
         "<Player id=\"1\" ask=\"True\" showHints=\"yes\" roundsPlayed=\"many\" " + player + "/>",
         {"ask=\"false\"", "showHints=\"false\"", "roundsPlayed=\"0\""},
         {},
         nullptr},
        {"a player without a name is skipped",
         "<Player id=\"1\" throwingStyle=\"Arcade\" difficulty=\"Easy\"/><Player id=\"2\" " +
             player + "/>",
         {"id=\"2\""},
         {"id=\"1\""},
         "Bad <player> element in Settings.xml"},
        {"players are found at any depth",
         "<Profiles><Player id=\"1\" " + player + "/></Profiles>",
         {"<Player ask"},
         {"Profiles"},
         nullptr},
        {"a second player in a slot wins; empty slots are not written",
         "<DefaultPlayer defaultIndex=\"2\" playerID=\"4\"/>"
         "<DefaultPlayer defaultIndex=\"2\" playerID=\"6\"/>",
         {"<DefaultPlayer defaultIndex=\"2\" playerID=\"6\">"},
         {"playerID=\"4\"", "defaultIndex=\"0\"", "defaultIndex=\"1\""},
         nullptr},
        {"three players are written as two",
         "<CustomGameDialog numPlayers=\"3\"/>",
         {"numPlayers=\"2\""},
         {},
         nullptr},
        {"an absent choice keeps its default",
         "<CustomGameDialog game=\"Classic\"/>",
         {"game=\"Classic\"", "scenery=\"[Random Scenery]\"", "cycleGame=\"true\""},
         {},
         nullptr},
        {"a horseshoe without models keeps none",
         "<Horseshoe scale=\"big\"/>",
         {"<Horseshoe></Horseshoe>"},
         {"QZRed"},
         nullptr},
        {"a model without a file name is kept, and \"angle\" turns about z",
         "<Horseshoe scale=\"1.0\"><Construct angle=\"90\" scale=\"1\"/></Horseshoe>",
         {"<Horseshoe><Construct filename=\"\" rotation=\"[90.000000, (0.000000, 0.000000, "
          "1.000000)]\"></Construct></Horseshoe>"},
         {},
         "No 'filename' attribute in Horseshoe Construct tag."},
        {"\"rotation\" stands before \"angle\"",
         "<Horseshoe><Construct filename=\"m\" rotation=\"[ 0, ( 1, 0, 0 ) ]\" "
         "angle=\"45\" position=\"( 0 , 0 , 0 )\"/></Horseshoe>",
         {"<Construct filename=\"m\"></Construct>"},
         {},
         nullptr},
        {"a score is read as \"%i\" and written in decimal",
         "<HighScoreLists><HighScores type=\"Classic\"><Score playerID=\"1\" playerName=\"P\" "
         "score=\"010\" numThrown=\"0x10\" levelName=\"L\" time=\"5\"/></HighScores>"
         "</HighScoreLists>",
         {"numThrown=\"0\"", "score=\"8\""},
         {},
         nullptr},
        {"a list that was read stays, even empty",
         "<HighScoreLists><HighScores type=\"Official\"/></HighScoreLists>",
         {"<HighScoreLists></HighScoreLists>"},
         {"HighScores"},
         nullptr},
        {"a list without a type is skipped",
         "<HighScoreLists><HighScores><Score/></HighScores><HighScores type=\"Lightning\">"
         "<Score playerID=\"1\" playerName=\"P\" score=\"1\" numThrown=\"1\" levelName=\"L\" "
         "time=\"1\"/></HighScores></HighScoreLists>",
         {"<HighScores type=\"Lightning\"><Score"},
         {},
         "A 'HighScores' tag without a 'type' is skipped"},
        {"no list element makes no lists", "<HighScoreLists/>", {}, {"HighScoreLists"}, nullptr},
    };
    for (const Case& c : cases) {
        // Each case has a new manager and overwrites the file of the one before, so no setting
        // carries over.
        auto manager = loaded(settings(c.inside));
        const std::string text = written(*manager);
        for (const std::string& part : c.written)
            EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << part << "\n" << text;
        for (const std::string& part : c.notWritten)
            EXPECT_EQ(text.find(part), std::string::npos) << c.what << ": " << part << "\n" << text;
        if (c.warning) {
            EXPECT_NE(logText().find(c.warning), std::string::npos) << c.what;
        }
    }
}

// A horseshoe scale the level files would refuse is told, and the models keep their size.
TEST_F(GameSettingsTest, AHorseshoeScaleThatHidesOrMirrorsTheHorseshoeIsRefused) {
    struct Case {
        const char* text;
        float scale;
        bool refused;
    };
    // The bounds themselves are accepted: 0.01 and 100 are used as given, while 0.001 and 1e30 are
    // refused. Both a refused and an unreadable scale end as 1, and the difference is that only
    // the refused one is told in the log.
    const Case cases[] = {
        {"0", 1.0f, true},      {"-1", 1.0f, true},    {"nan", 1.0f, true},    {"inf", 1.0f, true},
        {"1e30", 1.0f, true},   {"0.001", 1.0f, true}, {"0.01", 0.01f, false}, {"2.5", 2.5f, false},
        {"100", 100.0f, false}, {"big", 1.0f, false}, // unreadable: the default, as ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto manager =
            loaded(settings(std::string("<Horseshoe scale=\"") + c.text + "\"></Horseshoe>"));
        EXPECT_FLOAT_EQ(manager->getHorseshoeModelScale(), c.scale);
        // The message holds the refused text in quotes, so the line of one case cannot be taken
        // for that of another, such as "0" for "0.01".
        const std::string told = std::string("Invalid attribute: scale=\"") + c.text +
                                 "\" of Horseshoe in Settings.xml; the scale 1 is used";
        // This checks both directions: the message must be there for a refused scale and must be
        // missing for an accepted or unreadable one.
        EXPECT_EQ(logText().find(told) != std::string::npos, c.refused) << logText();
    }
}

TEST_F(GameSettingsTest, ReadScoresKeepTheBestFiveInTheirTypesOrder) {
    std::string scores;
    // Read with the line below, these are seven scores named a to g, for example b with 30 points
    // from 20 throws and d with 30 from 10. By points the best five are d, b, g, f, c, where d
    // leads b through fewer throws. By throws e comes first with 3, then g, f, c, a with 9 each,
    // ordered by their points.
    const int points[] = {5, 30, 12, 30, 1, 18, 25};
    const int thrown[] = {9, 20, 9, 10, 3, 9, 9};
    for (int i = 0; i < 7; ++i)
        scores += "<Score playerID=\"1\" playerName=\"" + std::string(1, char('a' + i)) +
                  "\" score=\"" + std::to_string(points[i]) + "\" numThrown=\"" +
                  std::to_string(thrown[i]) + "\" levelName=\"L\" time=\"0\"/>";
    // Both lists get the same seven scores in the same order, so the difference between the
    // results comes from the game type.
    auto manager = loaded(settings("<HighScoreLists><HighScores type=\"Lightning\">" + scores +
                                   "</HighScores><HighScores type=\"Official\">" + scores +
                                   "</HighScores></HighScoreLists>"));
    auto names = [&](const GameType& type) {
        std::string out;
        for (const HighScore& s : manager->getHighScoreList(type).getEntries())
            out += s.getPlayerName();
        return out;
    };
    EXPECT_EQ(names(GameType::LIGHTNING), "dbgfc");
    EXPECT_EQ(names(GameType::OFFICIAL), "egfca");
    EXPECT_EQ(manager->getHighScoreList(GameType::OFFICIAL).getCapacity(), 5u);
}

TEST_F(GameSettingsTest, TheIdCounterEndsAboveEveryIdRead) {
    auto manager = loaded(
        settings("<NextObjectID value=\"5\"/><Player name=\"none\" throwingStyle=\"Arcade\" "
                 "difficulty=\"Easy\"/><Player id=\"12\" name=\"twelve\" throwingStyle=\"Arcade\" "
                 "difficulty=\"Easy\"/><DefaultPlayer defaultIndex=\"0\" playerID=\"20\"/>"));
    ASSERT_EQ(namesOf(*manager), "none,twelve");
    // The player without an id is not given one that a later player of the file has.
    EXPECT_EQ(player(manager->getPlayers()[0]).getPersistentID(), PersistentID(13));
    // No player of the file has id 20, but the default slot names it, so it counts as used. The
    // first player got 13, one above the 12 of the other player, and the counter still ends at 21.
    EXPECT_EQ(manager->nextObjectID(), 21u);
}

TEST_F(GameSettingsTest, AHugeSlotIndexTakesTheLastSlot) {
    // The index fits into 32 bits but lies far beyond the slots. It is moved to the last one, with
    // a message, and the file still loads.
    auto manager = loaded(settings("<DefaultPlayer defaultIndex=\"4000000000\" playerID=\"3\"/>"));
    const uint32_t last = SettingsManager::DEFAULT_PLAYER_SLOTS - 1;
    EXPECT_EQ(manager->getDefaultPlayerID(last), PersistentID(3));
    // The slot just before must stay empty, which shows that the index was moved to the end and
    // not spread or wrapped.
    EXPECT_FALSE(manager->getDefaultPlayerID(last - 1).isValid());
    EXPECT_NE(logText().find("The default player of slot 4000000000 goes to the last slot"),
              std::string::npos);
    // The setter bounds the index in the same way as the reading does, so the new id replaces the
    // one from the file.
    manager->setDefaultPlayerID(0xFFFFFFFFu, PersistentID(4));
    EXPECT_EQ(manager->getDefaultPlayerID(last), PersistentID(4));
    EXPECT_NE(written(*manager).find("defaultIndex=\"" + std::to_string(last) + "\""),
              std::string::npos);
}

TEST_F(GameSettingsTest, AFileThatCantBeLoadedIsKeptAndNothingOfTheGamesPartIsUsed) {
    // The reason must be the whole rest of the log line, since the check looks for it between the
    // fixed start and the line end.
    struct Case {
        const char* what;
        std::string file;
        std::string reason;
        bool kitPartKept; // the failure came after the kit's elements were read
    };
    // A file as the game writes it: the kit's elements first, with one cue.
    const std::string kit = "<NextObjectID value=\"2\"/><PlaySounds value=\"true\"/>"
                            "<Sounds enabled=\"true\"><Sound name=\"Yay\"><Clip "
                            "filename=\"Sounds/Yay.wav\"/></Sound></Sounds>\n" +
                            PLAYER_ANN;
    // The cut falls inside Bob's tag, so Ann's element is already complete when the text turns out
    // to be malformed.
    const std::string truncated = EVERY_ELEMENT.substr(0, EVERY_ELEMENT.find("name=\"Bob\""));
    // The tag is left open and has no time, so one case can close it as it is to get a score
    // without a time.
    const std::string score = "<Score playerID=\"1\" playerName=\"P\" score=\"1\" "
                              "numThrown=\"1\" levelName=\"L\"";
    const std::string list = "<HighScoreLists><HighScores type=\"Classic\">";
    // A player who is valid apart from the attributes given, so that a case can only fail because
    // of the id it puts in.
    auto player = [](const std::string& attributes) {
        return "<Player " + attributes +
               " name=\"B\" throwingStyle=\"Arcade\" "
               "difficulty=\"Easy\"/>";
    };
    // Broken XML, a wrong root and a repeated kit's element fail before the kit's part is taken;
    // the errors in the game's elements come after it. In the entity case each level repeats the
    // one below ten times, so the name would grow from 10 characters to 100000. The id 4294967295
    // fits into 32 bits and is refused as the invalid id, which is why its message does not say
    // "out of range". The second horseshoe element counts although it lies deeper.
    const Case cases[] = {
        {"cut off among the players", truncated, "Malformed XML document", false},
        {"empty", "", "Malformed XML document", false},
        {"broken UTF-8", settings(kit + "<Player name=\"B\xFFob\"/>"), "Malformed XML document",
         false},
        {"an entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE Vantor [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
         "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
         "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
         "<Vantor><Player name=\"&e;\"/></Vantor>",
         "Malformed XML document", false},
        {"the wrong root", settings(kit, "Settings"), "Root tag name is wrong", false},
        {"a kit's element twice", settings(kit + "<NextObjectID value=\"1\"/>"),
         "Too many NextObjectID tags", false},
        {"an unknown style",
         settings(kit + "<Player name=\"B\" throwingStyle=\"Telekinesis\" "
                        "difficulty=\"Easy\"/>"),
         "Unknown throwingStyle 'Telekinesis' in element Player", true},
        {"an unknown difficulty",
         settings(kit + "<Player name=\"B\" throwingStyle=\"Arcade\" difficulty=\"Expert\"/>"),
         "Unknown difficulty 'Expert' in element Player", true},
        {"an unknown game type",
         settings(kit + "<HighScoreLists><HighScores type=\"Horseshoes\"/></HighScoreLists>"),
         "Unknown type 'Horseshoes' in element HighScores", true},
        {"an id of -1", settings(kit + player("id=\"-1\"")),
         "New persistentID is not valid: id '-1' in element Player is out of range", true},
        {"an id of 4294967295", settings(kit + player("id=\"4294967295\"")),
         "New persistentID is not valid: id '4294967295' in element Player", true},
        {"an id past the ids", settings(kit + player("id=\"99999999999\"")),
         "New persistentID is not valid: id '99999999999' in element Player is out of range", true},
        {"a default player without a player", settings(kit + "<DefaultPlayer defaultIndex=\"0\"/>"),
         "Bad 'DefaultPlayer' element", true},
        {"a default player of an id past the ids",
         settings(kit + "<DefaultPlayer defaultIndex=\"0\" playerID=\"-1\"/>"),
         "Bad 'DefaultPlayer' element: playerID '-1' in element DefaultPlayer is out of range",
         true},
        {"a default player with an unreadable slot",
         settings(kit + "<DefaultPlayer defaultIndex=\"first\" playerID=\"3\"/>"),
         "Bad 'DefaultPlayer' element", true},
        {"a score without a time",
         settings(kit + list + score + "/></HighScores></HighScoreLists>"), "Malformed 'Score' tag",
         true},
        {"a score of an id past the ids",
         settings(kit + list +
                  "<Score playerID=\"99999999999\" playerName=\"P\" score=\"1\" "
                  "numThrown=\"1\" levelName=\"L\" time=\"1\"/></HighScores></HighScoreLists>"),
         "Malformed 'Score' tag: playerID '99999999999' in element Score is out of range", true},
        {"a score with unreadable points",
         settings(kit + list +
                  "<Score playerID=\"1\" playerName=\"P\" score=\"many\" numThrown=\"1\" "
                  "levelName=\"L\" time=\"1\"/></HighScores></HighScoreLists>"),
         "Malformed 'Score' tag", true},
        {"two horseshoe elements", settings(kit + "<Horseshoe/><Deep><Horseshoe/></Deep>"),
         "Too many Horseshoe tags", true},
        {"two custom-game elements", settings(kit + "<CustomGameDialog/><CustomGameDialog/>"),
         "Too many CustomGameDialog tags", true},
        {"two high-score elements", settings(kit + "<HighScoreLists/><HighScoreLists/>"),
         "Too many 'HighScoreLists' tags", true},
    };
    for (const Case& c : cases) {
        // The copy kept for the case before would otherwise still be there and could hide that
        // this case made none.
        std::filesystem::remove("Settings.xml.bad");
        // It starts with the answer that would be wrong, so the check also notices a result that
        // was not set.
        bool ok = true;
        auto manager = loaded(&c.file, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(logText().find("Couldn't load Settings.xml: " + c.reason + "\r\n"),
                  std::string::npos)
            << c.what << "\n"
            << logText().substr(logText().rfind("Couldn't load"));
        // The copy is made while loading, before anything is saved, and the file itself is still
        // in place with its bytes unchanged.
        EXPECT_EQ(readFile("Settings.xml.bad"), c.file) << c.what;
        EXPECT_EQ(readFile("Settings.xml"), c.file) << c.what;
        // Nothing of the game's part is used: no player made before the error stays alive.
        EXPECT_TRUE(manager->getPlayers().empty()) << c.what;
        // Players are entities, so one that was created before the error and then forgotten would
        // show up here even though the list is empty.
        EXPECT_EQ(newEntities(), 0u) << c.what;
        // The sounds stay as the file has them, or are the shipped ones; the next save
        // writes them.
        if (c.kitPartKept) {
            // The number is taken from the manager because the ids read before the error may have
            // raised it. The file says 2, but Ann's id 3 can lift it higher.
            const std::string next = std::to_string(manager->peekNextObjectID());
            EXPECT_GE(manager->peekNextObjectID(), 2u) << c.what << ": the file's, or above";
            EXPECT_EQ(written(*manager),
                      "<Vantor><NextObjectID value=\"" + next +
                          "\"></NextObjectID><PlaySounds value=\"true\"></PlaySounds>"
                          "<Sounds enabled=\"true\"><Sound name=\"Yay\"><Clip "
                          "filename=\"Sounds/Yay.wav\"></Clip></Sound></Sounds>" +
                          DEFAULT_HORSESHOE + DEFAULT_CUSTOM_GAME + "</Vantor>")
                << c.what;
        } else {
            // Nothing of the file was taken, not even the kit's elements, so this manager writes
            // the same as one that found no file.
            EXPECT_EQ(written(*manager), defaultFile()) << c.what;
        }
        // The save has replaced "Settings.xml" by now, so this copy is what remains of the user's
        // data and the save must not touch it.
        EXPECT_EQ(readFile("Settings.xml.bad"), c.file) << c.what;
    }
}

// Every player is an entity. A file with more than the game holds is refused whole, and so is
// one whose players find the entity table full: no player of it stays, none is lost.
TEST_F(GameSettingsTest, MorePlayersThanTheGameHoldsRefuseTheWholeFile) {
    // The ids run from 0, which is valid, and are all different, so a refusal can only come from
    // the number of players.
    const auto playersFile = [](uint32_t count) {
        std::string inside;
        for (uint32_t i = 0; i < count; ++i)
            inside += "<Player id=\"" + std::to_string(i) + "\" name=\"P" + std::to_string(i) +
                      "\" throwingStyle=\"Arcade\" difficulty=\"Easy\"/>\n";
        return settings(inside);
    };
    const auto refused = [&](const std::string& file, const char* reason) {
        std::filesystem::remove("Settings.xml.bad");
        // The count is taken just before loading, because in the second use the table is already
        // filled with players of the test itself.
        const uint32_t entities = application()->getEntityCount();
        bool ok = true;
        auto manager = loaded(&file, &ok);
        EXPECT_FALSE(ok) << reason;
        EXPECT_NE(logText().find(reason), std::string::npos) << logText().substr(0, 400);
        EXPECT_EQ(readFile("Settings.xml.bad"), file) << reason;
        EXPECT_TRUE(manager->getPlayers().empty()) << reason;
        // Players that were made before the limit was hit must be gone again, or a failed load
        // would use up places in the table.
        EXPECT_EQ(application()->getEntityCount(), entities) << reason;
    };
    refused(playersFile(SettingsManager::MAX_PLAYERS + 1),
            "Too many players: 50001 Player tags, at most 50000");

    // Only ten entities more fit.
    std::vector<std::unique_ptr<Player>> taking;
    // Each player made here takes one entity, and the loop stops when exactly ten places are left.
    // The pointers must stay in the vector, since destroying the players would free the places
    // again.
    while (application()->getEntityCount() < Quor::Base::DefaultApplication::MAX_ENTITIES - 10)
        taking.emplace_back(new Player);
    // Twenty players do not fit into ten places, so the load fails partway, after some of them
    // could already have been made.
    refused(playersFile(20), "Couldn't load Settings.xml: Too many entities");
    // Ten players fill the rest of the table exactly. This load would fail if the refused one
    // before had left even a single entity behind.
    const std::string fits = playersFile(10);
    bool ok = false;
    auto manager = loaded(&fits, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(manager->getPlayers().size(), 10u);
}

TEST_F(GameSettingsTest, NamesInAnyLanguageComeAndGoUnchanged) {
    // Kanji, an emoji, a right-to-left override, a zero-width space, the replacement
    // character and accents, as an editor saves them.
    const std::string names[] = {"\xE6\xBC\xA2\xE5\xAD\x97",
                                 "\xF0\x9F\x98\x80 Ann",
                                 "\xE2\x80\xAE"
                                 "evil",
                                 "zero\xE2\x80\x8Bwidth",
                                 "\xEF\xBF\xBD",
                                 "Jos\xC3\xA9 M\xC3\xBCller"};
    std::string inside;
    for (size_t i = 0; i < std::size(names); ++i)
        inside += "<Player id=\"" + std::to_string(i) + "\" name=\"" + names[i] +
                  "\" throwingStyle=\"Arcade\" difficulty=\"Easy\"/>\n";
    // The scores hold their own copy of a player's name and the name of a level, so both are
    // checked with such characters as well.
    inside += "<HighScoreLists><HighScores type=\"Classic\"><Score playerID=\"0\" playerName=\"" +
              names[0] + "\" score=\"1\" numThrown=\"1\" levelName=\"" + names[1] +
              "\" time=\"1\"/></HighScores></HighScoreLists>\n";
    bool ok = false;
    const std::string file = settings(inside);
    auto manager = loaded(&file, &ok);
    ASSERT_TRUE(ok) << logText();
    ASSERT_EQ(manager->getPlayers().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(player(manager->getPlayers()[i]).getName(), names[i]) << i;
    ASSERT_TRUE(manager->save());
    // Written as the same characters, in UTF-8.
    const std::string saved = readFile("Settings.xml");
    // The bytes are looked for in the raw file, so a name written as character references or in
    // another encoding would not be found.
    for (const std::string& name : names)
        EXPECT_NE(saved.find("name=\"" + name + "\""), std::string::npos) << name;

    auto again = loaded(nullptr);
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(player(again->getPlayers()[i]).getName(), names[i]) << i;
    const HighScore& record = again->getHighScoreList(GameType::CLASSIC).getEntries().at(0);
    EXPECT_EQ(record.getPlayerName(), names[0]);
    EXPECT_EQ(record.getLevelName(), names[1]);
}

TEST_F(GameSettingsTest, OddNamesAndFileNamesAreKeptAsTheyAre) {
    const std::string longName(10000, 'n');
    // These are the characters that mean something in XML, both kinds of quotes among them; unless
    // they are escaped in an attribute, the file could not be read again.
    const std::string markup = "& <\"quoted\"> 'x'";
    // A path that leads out of the folder. It is used as a level name and as the file of a model,
    // and must stay plain text in both.
    const std::string hostile = "../../../../etc/passwd";
    auto manager = loaded(nullptr);
    addPlayer(*manager, longName);
    addPlayer(*manager, markup);
    // An empty name is a name: this player is kept, unlike one whose element has no name attribute
    // at all, which is skipped.
    addPlayer(*manager, "");
    addPlayer(*manager, "tab\tnew line\n\x01"); // the last only an XML 1.1 file can bring
    // Bytes that are no UTF-8 (no name the game reads or types has them) are written as
    // the Latin-1 characters of their values, so that the file still reads.
    addPlayer(*manager, "Jos\xE9 \xFF\x80");
    manager->getHighScoreList(GameType::OFFICIAL)
        .add(HighScore(PersistentID(0), markup, 1, 1, hostile, 1));
    ASSERT_TRUE(manager->save());
    // The file names a model nobody has: reading stores the name and opens nothing.
    std::string file = readFile("Settings.xml");
    const std::string red = "Levels/QZRed.3ds";
    // Only the first default model is changed. The text can be put in as it is, because the path
    // has no character that XML would need escaped.
    file.replace(file.find(red), red.size(), hostile);
    writeFile("Settings.xml", file);

    bool ok = false;
    auto again = loaded(nullptr, &ok);
    ASSERT_TRUE(ok) << logText();
    ASSERT_EQ(again->getPlayers().size(), 5u);
    EXPECT_EQ(player(again->getPlayers()[0]).getName(), longName);
    EXPECT_EQ(player(again->getPlayers()[1]).getName(), markup);
    EXPECT_EQ(player(again->getPlayers()[2]).getName(), "");
    // The tab and the new line survive only if they are written as character references, since an
    // XML reader turns raw ones in an attribute into spaces. The character 1 has no place in XML
    // 1.0 and comes back as "?".
    EXPECT_EQ(player(again->getPlayers()[3]).getName(), "tab\tnew line\n?");
    // Each stray byte becomes the character with its value and is then written in UTF-8: E9
    // becomes C3 A9, FF becomes C3 BF, and 80 becomes C2 80.
    EXPECT_EQ(player(again->getPlayers()[4]).getName(), "Jos\xC3\xA9 \xC3\xBF\xC2\x80");
    const HighScore& record = again->getHighScoreList(GameType::OFFICIAL).getEntries().at(0);
    EXPECT_EQ(record.getPlayerName(), markup);
    EXPECT_EQ(record.getLevelName(), hostile);
    EXPECT_EQ(again->getHorseshoeModels().at(0).filename, hostile);
}

TEST_F(GameSettingsTest, CountsBeyondTheirRangeAreTakenAtTheNearestBoundAndSaid) {
    // A count out of range is moved to the nearest bound and the file still loads, unlike an id
    // out of range, for which the whole file is refused.
    struct Case {
        const char* what;
        std::string attributes; // of the player or the score
        bool score;
        std::string written;
        const char* said;
    };
    const std::string player = "id=\"1\" name=\"P\" throwingStyle=\"Arcade\" difficulty=\"Easy\" ";
    // A score needs its points, throws and time too, and these are left out here because each case
    // sets all three.
    const std::string record = "playerID=\"1\" playerName=\"P\" levelName=\"L\" ";
    // Throws, rounds, games and times go from 0 to 4294967295, so -1 becomes 0. Points are signed
    // and stop at 2147483647. The throws "1e9" are read as 1000000000, which is within the range,
    // so nothing may be said about them.
    const Case cases[] = {
        {"games past the count", player + "gamesPlayed=\"99999999999\"", false,
         "gamesPlayed=\"4294967295\"",
         "Settings.xml: gamesPlayed '99999999999' in element Player is out of range; "
         "4294967295 is used"},
        {"rounds below none", player + "roundsPlayed=\"-1\"", false, "roundsPlayed=\"0\"",
         "Settings.xml: roundsPlayed '-1' in element Player is out of range; 0 is used"},
        {"throws written with an exponent", record + "score=\"3\" numThrown=\"1e9\" time=\"5\"",
         true, "numThrown=\"1000000000\"", nullptr},
        {"a time below the clock", record + "score=\"3\" numThrown=\"9\" time=\"-1\"", true,
         "time=\"0\"", "Settings.xml: time '-1' in element Score is out of range; 0 is used"},
        {"points past the count", record + "score=\"99999999999\" numThrown=\"9\" time=\"5\"", true,
         "score=\"2147483647\"",
         "Settings.xml: score '99999999999' in element Score is out of range; 2147483647 is used"},
    };
    for (const Case& c : cases) {
        const std::string inside = c.score
                                       ? "<HighScoreLists><HighScores type=\"Classic\"><Score " +
                                             c.attributes + "/></HighScores></HighScoreLists>"
                                       : "<Player " + c.attributes + "/>";
        // A new capture for each case, made before the load, holds the lines of this case alone;
        // otherwise the check that nothing was out of range would see the messages of earlier
        // cases.
        QuorTest::LogCapture log(3);
        bool ok = false;
        const std::string file = settings(inside);
        auto manager = loaded(&file, &ok);
        EXPECT_TRUE(ok) << c.what << logText();
        EXPECT_NE(written(*manager).find(c.written), std::string::npos) << c.what;
        if (c.said) {
            EXPECT_TRUE(log.hasLine(c.said)) << c.what << "\n" << log.text;
        } else {
            EXPECT_EQ(log.count("out of range"), 0) << c.what;
        }
    }
}

TEST_F(GameSettingsTest, ATenMegabyteFileLoads) {
    std::string inside;
    const std::string style = "throwingStyle=\"Real Mouse\" difficulty=\"Easy\"";
    for (int i = 0; i < 2000; ++i)
        inside += "<Player id=\"" + std::to_string(i) + "\" name=\"Player " + std::to_string(i) +
                  "\" " + style + "/>\n";
    inside += "<HighScoreLists><HighScores type=\"Classic\">\n";
    const std::string filler(40, 'f');
    // The loop is bounded by the size of the text and not by a number of scores, so the file
    // passes ten megabytes whatever the length of one line.
    for (int i = 0; inside.size() < 10u * 1024 * 1024; ++i)
        inside += "<Score playerID=\"1\" playerName=\"" + filler + "\" score=\"" +
                  std::to_string(i % 21) + "\" numThrown=\"" + std::to_string(100 - i % 97) +
                  "\" levelName=\"" + filler + "\" time=\"" + std::to_string(i) + "\"/>\n";
    inside += "</HighScores></HighScoreLists>\n";
    const std::string file = settings(inside);
    bool ok = false;
    auto manager = loaded(&file, &ok);
    ASSERT_TRUE(ok) << logText();
    EXPECT_EQ(manager->getPlayers().size(), 2000u);
    const auto& best = manager->getHighScoreList(GameType::CLASSIC).getEntries();
    ASSERT_EQ(best.size(), 5u);
    // Classic ranks fewer throws first. The throws are 100 - i % 97, which is lowest at i % 97 =
    // 96 and gives 4, and the file is long enough for this to happen many times over.
    EXPECT_EQ(best[0].getNumThrown(), 4u);
    // The players have the ids 0 to 1999, so the next one is 2000. The scores name player 1, which
    // raises nothing.
    EXPECT_EQ(manager->nextObjectID(), 2000u);
}

TEST_F(GameSettingsTest, PlayersAreListedFoundAndRemovedByTheirIds) {
    // The counter starts at 7 so that the ids given below, 7 and 8, cannot be mistaken for places
    // in the list.
    auto manager = loaded(settings("<NextObjectID value=\"7\"/>"));
    Player& ann = addPlayer(*manager, "Ann");
    auto* twin = new Player;
    twin->setName("Ann");
    // The result is the place of the new player in the list, and two players may have the same
    // name.
    EXPECT_EQ(manager->addPlayer(SettingsManager::PlayerHandle(twin)), 1u);
    EXPECT_EQ(ann.getPersistentID(), PersistentID(7));
    EXPECT_EQ(twin->getPersistentID(), PersistentID(8));
    // A listed player already has its id, so adding it again throws while the id is being given,
    // and the list must not have grown by then.
    EXPECT_EQ(
        QuorTest::thrownText([&] { manager->addPlayer(SettingsManager::PlayerHandle(twin)); }),
        "Can't change a persistent ID");
    EXPECT_EQ(manager->getPlayers().size(), 2u);

    // Of two players with the same name the first in the list is found, and upper and lower case
    // must match.
    EXPECT_EQ(manager->getPlayerByName("Ann").get(), &ann);
    EXPECT_EQ(manager->getPlayerByName("ann").get(), nullptr);
    EXPECT_EQ(manager->getPlayerByID(PersistentID(8)).get(), twin);
    EXPECT_EQ(manager->getPlayerByID(PersistentID(9)).get(), nullptr);

    manager->setDefaultPlayerID(0, ann.getPersistentID());
    EXPECT_FALSE(manager->getDefaultPlayerID(3).isValid());
    manager->setDefaultPlayerID(3, twin->getPersistentID());
    // Setting slot 3 must leave the slot before it without a player.
    EXPECT_FALSE(manager->getDefaultPlayerID(2).isValid());
    EXPECT_EQ(manager->getDefaultPlayer(3).get(), twin);
    EXPECT_EQ(manager->getDefaultPlayer(2).get(), nullptr);

    EXPECT_TRUE(manager->removePlayer(SettingsManager::PlayerHandle(&ann)));
    // Removing a player that is no longer listed, or an empty handle, is no error and just gives
    // false.
    EXPECT_FALSE(manager->removePlayer(SettingsManager::PlayerHandle(&ann)));
    EXPECT_FALSE(manager->removePlayer(SettingsManager::PlayerHandle()));
    // The slot stores an id, and the player is looked up in the list when asked for. Once Ann is
    // removed the lookup finds nobody, but the slot keeps her id 7.
    EXPECT_EQ(manager->getDefaultPlayer(0).get(), nullptr);
    EXPECT_EQ(manager->getDefaultPlayerID(0), PersistentID(7));
    EXPECT_EQ(manager->getPlayerByName("Ann").get(), twin);

    // A listed player that died is passed over and not written.
    SettingsManager::PlayerHandle(twin).destroy();
    EXPECT_EQ(manager->getPlayerByName("Ann").get(), nullptr);
    // Neither PlaySounds nor DefaultPlayer begins with this text, so the search finds nothing but
    // elements of players.
    EXPECT_EQ(written(*manager).find("<Player"), std::string::npos);
}

TEST_F(GameSettingsTest, EachGameTypeHasOneListMadeOnFirstUse) {
    auto manager = loaded(nullptr);
    auto& classic = manager->getHighScoreList(GameType::CLASSIC);
    EXPECT_TRUE(classic.getEntries().empty());
    EXPECT_EQ(classic.getCapacity(), 5u);
    EXPECT_EQ(&classic.getGameType(), &GameType::CLASSIC);
    // Asking again must give the same list and not a new one, or scores added through the first
    // reference would be lost.
    EXPECT_EQ(&manager->getHighScoreList(GameType::CLASSIC), &classic);
    EXPECT_NE(&manager->getHighScoreList(GameType::LIGHTNING), &classic);
}

TEST_F(GameSettingsTest, TheSingletonLoadsOnFirstUseAndSavesOnceAtShutdown) {
    // The file has to be written first, because the first getInstance() loads it.
    writeFile("Settings.xml", settings(PLAYER_ANN));
    SettingsManager& manager = SettingsManager::getInstance();
    EXPECT_EQ(&SettingsManager::getInstance(), &manager);
    ASSERT_EQ(namesOf(manager), "Ann");
    player(manager.getPlayers()[0]).setName("Anna");
    // A change stays in memory until shutdown(); the file must still show the old name.
    EXPECT_EQ(canonical("Settings.xml").find("Anna"), std::string::npos) << "saved too early";

    SettingsManager::shutdown();
    EXPECT_NE(canonical("Settings.xml").find("name=\"Anna\""), std::string::npos);
    // This text is no settings file and no save would produce it, so finding it unchanged proves
    // that the second shutdown() wrote nothing.
    writeFile("Settings.xml", "changed");
    SettingsManager::shutdown();
    EXPECT_EQ(readFile("Settings.xml"), "changed");
    // After shutdown the singleton is not made anew. Late callers get an exception, since a new
    // manager's changes would have no shutdown left to save them.
    EXPECT_EQ(QuorTest::thrownText([] { SettingsManager::getInstance(); }),
              "SettingsManager was already shutdown.  Can't access singleton.");
}

// Saves in a child process that is killed once the new text is written and before it
// replaces the file.
class KilledBeforeRename : public QuorTest::ForwardingStorage {
public:
    // The real storage does the save and gets a writer that ends the process after its work.
    // SIGKILL cannot be caught, so no destructor and no cleanup runs, as in a real crash.
    bool saveFile(const Quor::Filesystem::Path& path,
                  const std::function<void(OutputStream&)>& write) override {
        return native_.saveFile(path, [&](OutputStream& out) {
            write(out);
            // Without the flush some of the text could still be in the buffers of this process and
            // be lost with it, and the kill would come before the new text is written.
            out.flush();
            ::kill(::getpid(), SIGKILL);
        });
    }
};

TEST_F(GameSettingsTest, AProcessKilledBeforeTheRenameLeavesTheOldFileWhole) {
    writeFile("Settings.xml", EVERY_ELEMENT);
    auto manager = loaded(nullptr);
    // The new player makes the text to be saved differ from the old file, so a save that got
    // through would be noticed.
    addPlayer(*manager, "Cleo");

    // The child works on a copy of the memory, including the manager, so its changed storage and
    // its death leave this process as it was.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KilledBeforeRename storage;
        // The storage is swapped in the child alone; the parent goes on saving through its own.
        services_.storage = &storage;
        manager->save();
        ::_exit(0); // not reached: the save is killed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the save returned, the child would leave through _exit() and count as exited, not as
    // killed. The test therefore cannot pass without the kill having happened.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(readFile("Settings.xml"), EVERY_ELEMENT);

    // The next run reads the old file, and its save still works.
    auto next = loaded(nullptr);
    EXPECT_EQ(namesOf(*next), "Ann,Bob");
    addPlayer(*next, "Dora");
    // Whatever the killed save left in the folder must not get in the way of this one.
    ASSERT_TRUE(next->save());
    // Cleo is missing because the only save that included her was the one that was killed.
    EXPECT_EQ(namesOf(*loaded(nullptr)), "Ann,Bob,Dora");
}

} // namespace
