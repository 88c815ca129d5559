// Games: the custom game's sceneries and game types over two passes of its lists, the
// demonstration game, a match's end leading into the next level of play, the in-game menu
// that ESCAPE opens, and levels that can't start.
#include "engine/filesystem/Path.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/TextControl.h"
#include "engine/math/Random.h"
#include "game/GameType.h"
#include "game/RulesFactory.h"
#include "game/entities/CustomGame.h"
#include "game/entities/CustomGameFactory.h"
#include "game/entities/DemoGame.h"
#include "game/entities/TDefaultGameFactory.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/MainMenu.h"

#include "tests/game/entities/MatchFixture.h"
#include "tests/game/entities/level/LevelFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace QuorTest;
using Quor::Filesystem::Path;
using Vantor::Entities::CustomGame;
using Vantor::Entities::Game;
using Vantor::Entities::Rules;

namespace {

// Adds to the match fixture the two ways these tests differ from a plain match: games made by the
// application's own factories, and level files broken on disk. The inherited `playing` is the link
// between the helpers and the tests. It holds the current game, and the tests that make several
// games in a row destroy the last one through it.
class Games : public MatchFixture {
protected:
    // The game made by the factory, the application's game, its players made.
    Game& fromFactory(Vantor::Base::GameFactory& factory) {
        // The game is made but not started, so a test can still seed the generator, or expect the
        // start to fail, before it calls start() itself.
        Game* made = factory.create(app);
        app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(made));
        app->setGame(made);
        playing = made;
        return *made;
    }
    // A one-player match of the custom game that ends after its first round.
    Rules& oneRoundMatch(Game& game) {
        // The game must have started: before that there are no rules to dereference. Call it
        // before the first round is over, as the limit is what makes that round the last one.
        Rules& r = *game.getRules();
        r.setMaxRounds(1);
        return r;
    }
    // The first round thrown, the score check reached.
    void playRound() {
        // Returns void because the ASSERT macros below leave the function they stand in. Needs a
        // started game that still shows its description. Each pass clicks from watching to
        // throwing and swings once, so a match with three horseshoes takes three passes and four
        // clicks in all.
        click(); // the description
        for (uint32_t i = 0; i < rules()->getHorseshoeCount(); ++i) {
            ASSERT_TRUE(waitFor<Vantor::Entities::WatchingHorseshoesState>(5.0f));
            click();
            ASSERT_TRUE(waitFor<Vantor::Entities::ThrowingState>(2.0f));
            ASSERT_TRUE(swing(40));
        }
        // The loop doesn't wait after its last swing, so this longer wait covers the whole flight
        // of the last shoe as well as the change of state.
        ASSERT_TRUE(waitFor<Vantor::Entities::ScoreCheckState>(20.0f));
    }
    // Every level file made unreadable (the links replaced by text that is no level).
    static void spoilEveryLevel() {
        for (const auto& entry : std::filesystem::directory_iterator("Levels"))
            if (entry.path().extension() == ".xml") {
                // Removing the entry drops only the link. Opening it for writing instead would
                // follow the link and overwrite the shipped level itself.
                std::filesystem::remove(entry.path());
                writeFile(entry.path().string(), "not a level");
            }
    }
    // The texts of the dialog's controls.
    static std::vector<std::string> textsOf(const Quor::Interface::Window& dialog) {
        // Controls that hold no text are skipped and the others keep the dialog's order, so
        // front() is the first text control's text.
        std::vector<std::string> out;
        for (Quor::Interface::Control* control : dialog.getControls())
            if (auto* text = dynamic_cast<Quor::Interface::TextControl*>(control))
                out.push_back(text->getCurrentText());
        return out;
    }
};

} // namespace

TEST_F(Games, ACustomGameWalksItsShuffledListsChosenEntriesFirstAndShufflesThemAgain) {
    // The sequences follow the program's one generator, seeded 7 when the game is made and
    // 2 + k before its k-th level (the first from its start); worked out apart from the
    // game, by the rule each list follows.
    using Level = std::pair<const char*, int>;
    // A game type of -1 means none was chosen. In `levels`, the number beside a scenery is the
    // index of its rules factory in the registry.
    struct Case {
        const char* what;
        const char* scenery; // null: none given
        bool cycleScenery;
        int32_t gameType;
        bool cycleGameType;
        std::vector<Level> levels;
    };
    // Six levels are two passes over three sceneries and three types, so a cycling list shows each
    // entry once in levels 0 to 2 and once more in 3 to 5. With Meadow and type 1 chosen, the
    // types run 1, 0, 2 and then 2, 1, 0: the choice leads the first pass but need not lead the
    // second. A list that doesn't cycle repeats its first entry six times. A scenery that is no
    // file gives the same order of sceneries as none at all.
    const Case cases[] = {
        {"every scenery and type",
         nullptr,
         true,
         -1,
         true,
         {{"Highlands", 2},
          {"Canyon", 0},
          {"Meadow", 1},
          {"Highlands", 1},
          {"Meadow", 2},
          {"Canyon", 0}}},
        {"both chosen, cycling, the scenery in other letters",
         "levels/MEADOW.xml",
         true,
         1,
         true,
         {{"Meadow", 1},
          {"Canyon", 0},
          {"Highlands", 2},
          {"Meadow", 2},
          {"Highlands", 1},
          {"Canyon", 0}}},
        {"both chosen, fixed",
         "Levels/Meadow.xml",
         false,
         2,
         false,
         {{"Meadow", 2},
          {"Meadow", 2},
          {"Meadow", 2},
          {"Meadow", 2},
          {"Meadow", 2},
          {"Meadow", 2}}},
        {"a scenery that is no file, types fixed",
         "Levels/Nowhere.xml",
         true,
         -1,
         false,
         {{"Highlands", 2},
          {"Canyon", 2},
          {"Meadow", 2},
          {"Highlands", 2},
          {"Meadow", 2},
          {"Canyon", 2}}},
        {"sceneries fixed, a type chosen, cycling",
         nullptr,
         false,
         0,
         true,
         {{"Highlands", 0},
          {"Highlands", 2},
          {"Highlands", 1},
          {"Highlands", 0},
          {"Highlands", 1},
          {"Highlands", 2}}},
    };
    addDefaultPlayers(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null on the first case only. The old game goes before the seeding below, so nothing its
        // end might draw can shift the new game's sequences.
        if (playing)
            playing->destroy();
        Quor::srand(7);
        std::unique_ptr<Vantor::Base::GameFactory> factory;
        // Only the first case meets all four conditions. It checks that the default factory makes
        // a game with nothing chosen and both lists cycling; the other cases pass their choices to
        // the custom factory.
        if (!c.scenery && c.cycleScenery && c.gameType < 0 && c.cycleGameType)
            factory = std::make_unique<Vantor::Base::TDefaultGameFactory<CustomGame>>(1);
        else
            factory = std::make_unique<Vantor::Base::CustomGameFactory>(
                1, Path(c.scenery ? c.scenery : ""), c.cycleScenery, c.gameType, c.cycleGameType);
        Game& game = fromFactory(*factory);
        for (uint32_t k = 0; k < c.levels.size(); ++k) {
            // A level's rules are destroyed before the next level is asked for. On the first turn
            // there are none yet.
            if (Rules* previous = game.getRules())
                previous->destroy();
            // Seeds run from 2 for the first level to 7 for the sixth. Seeding for each level
            // keeps the expected order free of whatever the level before it drew while it was set
            // up.
            Quor::srand(2 + k);
            ASSERT_TRUE(k == 0 ? game.start() : game.nextLevel()) << k;
            const Rules& started = *game.getRules();
            EXPECT_EQ(Path(started.getLevelName()), Path(c.levels[k].first))
                << k << ": " << started.getLevelName();
            // Compares addresses: the rules must refer to the very game type object that the
            // registry's factory hands out, not to an equal copy.
            EXPECT_EQ(
                &started.getGameType(),
                &Vantor::RulesFactoryRegistry::getInstance().get(c.levels[k].second).getGameType())
                << k;
        }
    }
}

TEST_F(Games, WithOneLevelFileChosenTheSceneryListHoldsJustThatFile) {
    for (const char* other : {"Levels/Canyon.xml", "Levels/Highlands.xml"})
        std::filesystem::remove(other);
    // Built directly and never given to the application, since only its lists are looked at. The
    // chosen file is also the only one left, and it must be listed once, not once as the choice
    // and again as a found file.
    CustomGame chosen(app, 1, Path("Levels/Meadow.xml"), true, -1, true);
    ASSERT_EQ(chosen.getSceneries().size(), 1u);
    EXPECT_EQ(chosen.getSceneries()[0], Path("Levels/Meadow.xml"));
    EXPECT_EQ(chosen.getGameTypes().size(), 3u);
    std::filesystem::remove("Levels/Meadow.xml");
    // Made after the last file is gone, so its list is empty, and nextLevel() must report that by
    // returning false.
    CustomGame none(app, 1);
    EXPECT_TRUE(none.getSceneries().empty());
    EXPECT_FALSE(none.nextLevel()) << "no level to start";
}

TEST_F(Games, TheDemonstrationGameHasItsOwnTwoPlayersAndOnlyWatches) {
    // Both counts are taken before the demonstration exists, so that the checks below can show it
    // adds no player profile and leaves no entity behind.
    const uint32_t before = app->getEntityCount();
    const size_t profiles = Vantor::Config::SettingsManager::getInstance().getPlayers().size();
    auto& demo = play(new Vantor::Entities::DemoGame(app, 2), "", 0, true);
    EXPECT_TRUE(demo.isDemo());
    ASSERT_EQ(demo.getNumPlayers(), 2u);
    EXPECT_EQ(demo.getPlayer(0).get()->getName(), "Zozizo");
    EXPECT_EQ(demo.getPlayer(1).get()->getName(), "Durirara");
    EXPECT_EQ(Vantor::Config::SettingsManager::getInstance().getPlayers().size(), profiles);
    // No click has been made: the demonstration is already watching, with no description to
    // dismiss first.
    EXPECT_NE(stateIs<Vantor::Entities::WatchingHorseshoesState>(), nullptr);
    EXPECT_TRUE(rules()->getInterfaceIds().empty());
    EXPECT_EQ(rules()->getPowerMeter(), nullptr);

    demo.destroy();
    // The game is gone, so the fixture's pointer is cleared before anything can use it again.
    playing = nullptr;
    EXPECT_EQ(app->getGame(), nullptr) << "the application never holds a game that is gone";
    EXPECT_EQ(app->getEntityCount(), before) << "its players went with it";
}

TEST_F(Games, AMatchsEndEntersTheHallOfFameAndTheNextLevelOfPlayFollowsTheClick) {
    addDefaultPlayers(1);
    Vantor::Base::CustomGameFactory factory(1, Path("Levels/Meadow.xml"), false, 1, false);
    Game& game = fromFactory(factory);
    ASSERT_TRUE(game.start());
    Rules& first = oneRoundMatch(game);
    Vantor::Entities::Player& player = *game.getPlayer(0).get();
    playRound();
    ASSERT_TRUE(first.hasGameEnded());
    EXPECT_EQ(player.getRoundsPlayed(), 1u) << "once a match";
    auto* fame = dynamic_cast<Vantor::Interface::HallOfFameDialog*>(window().findComponent(201));
    ASSERT_NE(fame, nullptr);
    EXPECT_TRUE(fame->hasGameScores());
    // A reference to the live list, not a copy, so the last check of this test sees any entry that
    // was added after the click.
    const auto& entries = Vantor::Config::SettingsManager::getInstance()
                              .getHighScoreList(Vantor::GameType::CLASSIC)
                              .getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getPlayerName(), "Player 1");
    EXPECT_EQ(entries[0].getNumThrown(), 3u);
    EXPECT_EQ(entries[0].getScore(), first.getScoreRecord(0)->getTotals().points);
    EXPECT_EQ(entries[0].getLevelName(), "Meadow");
    EXPECT_EQ(cues->count("Yay"), 1);

    // Counted while the finished level and its dialog still stand. The new level must bring the
    // total back to the same number, so one entity left over from the old level would show.
    const uint32_t entities = app->getEntityCount();
    // By id and handle: the next rules may be made where the first ones were.
    const uint32_t firstId = first.getId();
    const Quor::Entities::EntityHandle<Rules> firstHandle(&first);
    // The click closes the dialog, and the frame after it lets the next level take the old one's
    // place. From here on `first` must not be used.
    click();
    EXPECT_EQ(window().findComponent(201), nullptr);
    frame();
    Rules* next = game.getRules();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getId(), firstId);
    EXPECT_EQ(firstHandle.get(), nullptr) << "the first level of play is gone";
    EXPECT_NE(stateIs<Vantor::Entities::DescribingRulesState>(), nullptr);
    EXPECT_EQ(next->getLevelName(), "Meadow");
    EXPECT_EQ(&next->getGameType(), &Vantor::GameType::CLASSIC);
    EXPECT_EQ(next->getScoreRecord(0)->getTotals().points, 0);
    // One record for each level of play: the finished one is kept, while the new one starts from
    // zero points.
    EXPECT_EQ(game.getPlayerRecord(0).getRecords().size(), 2u);
    EXPECT_EQ(app->getEntityCount(), entities) << "the old level of play is gone whole";
    EXPECT_EQ(entries.size(), 1u);
}

TEST_F(Games, EscapeOpensOneInGameMenuAndTheGameStandsStillUntilItCloses) {
    play(new TestGame(app, 1, false));
    click();
    click();
    ASSERT_TRUE(waitFor<Vantor::Entities::ThrowingState>(2.0f));
    ASSERT_TRUE(swing(40));
    Vantor::Entities::Horseshoe& shoe = *rules()->getHorseshoe(0);
    ASSERT_TRUE(shoe.isInFlight());

    tap(Quor::Input::KeyEnumeration::ESCAPE);
    EXPECT_FALSE(playing->isEnabled());
    int menus = 0;
    // The children are counted because a search by id would return one window even if two menus
    // had been opened.
    for (Quor::Interface::Window* child : window().getChildWindows())
        menus += child->getId() == Vantor::Interface::MainMenu::MENU_ID ? 1 : 0;
    EXPECT_EQ(menus, 1);
    const Quor::Vector3f at = shoe.getTransform().getTranslation();
    // These clicks do two jobs: the time they take would move a shoe still in flight, and a click
    // that got through to the game would change its state.
    for (int i = 0; i < 20; ++i)
        click();
    EXPECT_EQ(shoe.getTransform().getTranslation(), at) << "the flight stands still";
    EXPECT_NE(stateIs<Vantor::Entities::WatchingHorseshoesState>(), nullptr);
    EXPECT_EQ(rules()->getCurrentThrowIndex(), 0u) << "no click reached the game";

    tap(Quor::Input::KeyEnumeration::ESCAPE);
    EXPECT_EQ(window().findWindow(Vantor::Interface::MainMenu::MENU_ID), nullptr);
    EXPECT_TRUE(playing->isEnabled());
    frame();
    EXPECT_NE(shoe.getTransform().getTranslation(), at) << "and goes on";
}

// Only Meadow starts among four level files: the first sorts before every other, and two
// shipped files no longer read. A random choice never ends at a broken file while Meadow
// is there; a scenery the player chose is not swapped for another.
TEST_F(Games, ARandomLevelThatDoesntStartGivesWayToTheOthers) {
    // This file can be read but has no camera, while the two below aren't levels at all, so two
    // different ways of failing are covered.
    writeFile("Levels/Bad.xml", withoutCamera(shippedFile("Levels/Meadow.xml")));
    for (const char* file : {"Levels/Canyon.xml", "Levels/Highlands.xml"}) {
        std::filesystem::remove(file);
        writeFile(file, "not a level");
    }
    addDefaultPlayers(1);
    // Only the end of the message. With the file's name in front it counts one level's failures;
    // alone, as at the end of this test, it counts those of any level.
    const std::string told = " didn't start; another level is tried";
    struct Case {
        const char* what;
        std::function<Game*()> make;
    };
    const Case cases[] = {
        {"the demonstration", [this] { return new Vantor::Entities::DemoGame(app, 2); }},
        {"a random match",
         [this] { return Vantor::Base::TDefaultGameFactory<CustomGame>(1).create(app); }},
        {"the random scenery, fixed",
         [this] {
             return Vantor::Base::CustomGameFactory(1, Path("Levels/[Random Scenery].xml"), false,
                                                    1, false)
                 .create(app);
         }},
    };
    for (const Case& c : cases) {
        // The seed changes the order in which files are drawn, so the broken ones come up at
        // different points. Three cases, eight seeds and four levels make 96 starts, and each must
        // end at Meadow.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            if (playing)
                playing->destroy();
            Quor::srand(seed);
            // A fresh capture for each seed, so a count of 1 below means once within this game.
            LogCapture log(2);
            Game& game = *c.make();
            app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(&game));
            app->setGame(&game);
            playing = &game;
            for (int k = 0; k < 4; ++k) {
                if (Rules* previous = game.getRules())
                    previous->destroy();
                ASSERT_TRUE(k == 0 ? game.start() : game.nextLevel()) << k;
                EXPECT_EQ(game.getRules()->getLevelName(), "Meadow") << k;
            }
            // A match tells each broken scenery when it fails, and tries it no more.
            auto* custom = dynamic_cast<CustomGame*>(&game);
            // Which broken files are drawn depends on the seed, so only those the log names are
            // checked: told once over the four levels, and gone from the list. The demonstration
            // is no CustomGame and skips this.
            for (const char* file : {"Levels/Bad.xml", "Levels/Canyon.xml", "Levels/Highlands.xml"})
                if (custom && log.count("The level " + std::string(file) + told) > 0) {
                    EXPECT_EQ(log.count("The level " + std::string(file) + told), 1) << log.text;
                    const auto& left = custom->getSceneries();
                    EXPECT_EQ(std::find(left.begin(), left.end(), Path(file)), left.end()) << file;
                }
        }
    }

    if (playing)
        playing->destroy();
    LogCapture log(2);
    // Cycling is on, so the game could move on to Meadow. It must still fail, because the chosen
    // scenery comes first and may not be replaced.
    Vantor::Base::CustomGameFactory chosen(1, Path("Levels/Bad.xml"), true, -1, true);
    Game& game = fromFactory(chosen);
    EXPECT_FALSE(game.start()) << "the chosen scenery, or nothing";
    EXPECT_EQ(log.count(told), 0) << log.text;
}

TEST_F(Games, WhenNoLevelCanStartThePlayerIsToldAndNothingHangs) {
    addDefaultPlayers(1);
    Vantor::Base::CustomGameFactory factory(1, Path(), false, 1, false);
    Game& game = fromFactory(factory);
    ASSERT_TRUE(game.start());
    oneRoundMatch(game);
    playRound();

    // The files are spoiled only now, since the first level had to load and be played to its end.
    // The capture starts afterwards and so holds only the failures of the next level.
    spoilEveryLevel();
    LogCapture log(2);
    click();
    frame();
    EXPECT_EQ(game.getRules(), nullptr);
    // Each level was tried before the player is told.
    EXPECT_EQ(log.count("Error starting level. "), 3) << log.text;
    auto* error = dynamic_cast<Quor::Interface::FatalDialog*>(
        window().findWindow(Quor::Interface::FatalDialog::ID));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(textsOf(*error).front(), Game::START_ERROR);
    // If the failed start were tried again on each frame, the count would climb past the three
    // files.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(log.count("Error starting level. "), 3) << "told once";

    // A new game finds nothing to start either: its start fails for the application to say.
    for (bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demonstration" : "custom");
        // Owns the game only while it is checked, as it is never added to the application. Release
        // comes before destroy(), so that the pointer doesn't also delete a game that destroy()
        // has ended.
        std::unique_ptr<Game> fresh;
        if (demo)
            fresh = std::make_unique<Vantor::Entities::DemoGame>(app, 2);
        else
            fresh.reset(factory.create(app));
        EXPECT_FALSE(fresh->start());
        EXPECT_EQ(fresh->getRules(), nullptr);
        fresh.release()->destroy();
    }
}
