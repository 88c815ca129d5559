// The application and its top-level states, headless: start-up behind the splash screens
// over a disabled demonstration game, each splash screen's time and its skip by one press,
// the menu's commands (a new match with the player dialogs it needs, back to the main menu,
// quit after its wait or at once), a game that can't start, and the settings saved at the
// end.
#include "engine/image/SoftwareSurface.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/Control.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/StaticText.h"
#include "game/config/Player.h"
#include "game/entities/Game.h"
#include "game/interface/MainMenu.h"
#include "game/interface/PlayerDialog.h"
#include "gamekit/interface/SplashDialog.h"

#include "tests/game/base/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using QuorGK::Interface::SplashDialog;
using Vantor::Config::SettingsManager;
using Vantor::Entities::Game;
using Vantor::Entities::Player;
using Vantor::Interface::MainMenu;
using Vantor::Interface::PlayerDialog;

// Helpers that the tests share: game() and showing() read the application's present state as a
// pointer and a short text, while toMenu() and choose() drive it through key presses and clicks as
// a player would. A test seeds files or devices first, then calls start(), then toMenu(), and only
// then choose(), which needs a menu in front. Nothing is cached, so each call sees the states as
// the last frame left them.
class ApplicationTest : public ApplicationFixture {
protected:
    // Null both when the application has no game and when its game is of another type. A pointer
    // kept from an earlier call doesn't follow a change of game, so the tests ask again after each
    // step.
    Game* game() const { return dynamic_cast<Game*>(app->getGame()); }
    static std::vector<std::string> namesOf(const Game& g) {
        std::vector<std::string> names;
        // An empty slot yields "-", so the list keeps one entry per slot and a missing player
        // shows up in the comparison.
        for (uint32_t i = 0; i < g.getNumPlayers(); ++i)
            names.push_back(g.getPlayer(i).get() ? g.getPlayer(i).get()->getName() : "-");
        return names;
    }
    // What the front window is: "maker", "main", "menu", "player <slot> <name>", "fatal" or
    // "none".
    std::string showing() const {
        // Both splash screens are of this one type, so the image's width tells them apart: 450
        // pixels means the maker's, and another width or no image means the main one. A caption is
        // added after a space, which is how "main" becomes "main v1.0".
        if (auto* splash = front<SplashDialog>()) {
            const auto* image = splash->getImage();
            const bool maker = image && image->getWidth() == 450;
            return (maker ? "maker" : "main") +
                   std::string(splash->getCaption().empty() ? "" : " " + splash->getCaption());
        }
        if (front<MainMenu>())
            return "menu";
        if (auto* dialog = front<PlayerDialog>())
            return "player " + std::to_string(dialog->getSlot()) + " " +
                   dynamic_cast<Quor::Interface::EditControl*>(
                       dialog->findControl(PlayerDialog::NAME_ID))
                       ->getCurrentText();
        if (front<Quor::Interface::FatalDialog>())
            return "fatal";
        // "other" stands for an open window that none of the casts above recognises, so a failed
        // comparison doesn't mistake it for an empty screen.
        return window().getChildWindows().empty() ? "none" : "other";
    }
    // Past both splash screens to the main menu.
    void toMenu() {
        // One ENTER for each splash screen. The ASSERT at the end leaves only this helper on
        // failure, not the test that called it.
        tap(K::ENTER);
        tap(K::ENTER);
        ASSERT_EQ(showing(), "menu");
    }
    // Works on whichever menu is in front, the main or the in-game one. The click runs its own
    // frames, so the tests can check what the command did right after this returns.
    void choose(int command) {
        MainMenu* menu = front<MainMenu>();
        ASSERT_NE(menu, nullptr);
        clickCentreOf(*menu->findControl(command));
    }
    static SettingsManager& settings() { return SettingsManager::getInstance(); }
};

TEST_F(ApplicationTest, StartsWithTheMakersSplashAloneThenADisabledDemonstrationGameBehindIt) {
    start();
    EXPECT_EQ(app->getName(), "Vantor");
    EXPECT_EQ(factory.window->getTitle(), "Vantor");
    EXPECT_EQ(app->getVersion(), "v1.0");
    EXPECT_EQ(showing(), "maker");
    EXPECT_EQ(window().getChildWindows().size(), 1u);
    // The first frame is the splash as soon as there is a window: no level is loaded for it.
    EXPECT_EQ(game(), nullptr);
    // The demonstration game isn't there after this frame, only after the next one, so the splash
    // is on the screen before the time is spent on loading a level.
    frame(16);
    EXPECT_EQ(game(), nullptr);
    frame(16);
    EXPECT_EQ(showing(), "maker");
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->isDemo());
    EXPECT_FALSE(game()->isEnabled());
    EXPECT_NE(game()->getRules(), nullptr) << "its level is drawn behind the splash screens";
    EXPECT_EQ(namesOf(*game()), (std::vector<std::string>{"Zozizo", "Durirara"}));
    EXPECT_EQ(desktop().getCursorShowCount(), 0u) << "the cursor is hidden";
}

// Time is counted in frames: 80 of them make 16 + 79 * 100 = 7916 ms, still short of eight
// seconds. The 81st reaches 8016 ms and the 82nd 8116 ms, so the check after two more frames falls
// clearly past the limit. The second screen is measured afresh in the same way, with 79 and then
// 81 frames of 100 ms.
TEST_F(ApplicationTest, EachSplashScreenLastsEightSeconds) {
    start();
    // The first frame counts 16 ms, every later one 100 ms.
    frames(80);
    EXPECT_EQ(showing(), "maker") << "7.916 s";
    frames(2);
    EXPECT_EQ(showing(), "main v1.0") << "8.116 s";
    EXPECT_EQ(window().getChildWindows().size(), 1u) << "the maker's splash is gone";
    frames(79);
    EXPECT_EQ(showing(), "main v1.0") << "7.9 s";
    frames(2);
    EXPECT_EQ(showing(), "menu") << "8.1 s";
    EXPECT_EQ(window().getChildWindows().size(), 1u);
    EXPECT_EQ(desktop().getCursorShowCount(), 1u) << "the menu shows the cursor";
}

// One application a process (its settings end with it): one test for each kind of press.
struct Press {
    // Serves as the printed value and as the last part of the test's name, so it must be unique
    // and hold only letters, digits and underscores, as GoogleTest requires of names.
    const char* what;
    // A plain function pointer, which a lambda without captures converts to. The fixture comes in
    // as the argument, so the table can be built before there is a fixture.
    void (*press)(ApplicationFixture&);
};
// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Press& p, std::ostream* os) { *os << p.what; }

class SplashSkip : public ApplicationTest, public ::testing::WithParamInterface<Press> {};

TEST_P(SplashSkip, OnePressSkipsExactlyOneSplashScreen) {
    // The controller is present for each kind of press, though only "ControllerButton" uses it, so
    // the other kinds also run with an idle device connected.
    joysticks.devices.resize(1); // a motion controller
    factory.withMotionController = true;
    start();
    frames(3);
    GetParam().press(*this);
    EXPECT_EQ(showing(), "main v1.0");
    EXPECT_EQ(window().getChildWindows().size(), 1u);
    // Further frames without input would show a press that was kept and then used up by the next
    // screen.
    frames(5);
    EXPECT_EQ(showing(), "main v1.0") << "the press counts once";
    GetParam().press(*this);
    EXPECT_EQ(showing(), "menu");
    frames(5);
    EXPECT_EQ(showing(), "menu") << "the menu takes no press of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SplashSkip,
    ::testing::Values(Press{"Enter", [](ApplicationFixture& t) { t.tap(K::ENTER); }},
                      Press{"LeftButton", [](ApplicationFixture& t) { t.press(0); }},
                      Press{"RightButton", [](ApplicationFixture& t) { t.press(1); }},
                      Press{"EnterWithAClick",
                            [](ApplicationFixture& t) {
                                // Key and button go down in one frame and up in the next. Were
                                // they counted separately, this would pass both splash screens at
                                // once and the test would see "menu" instead of "main v1.0".
                                t.key(K::ENTER, true);
                                t.host.buttons[0] = true;
                                t.frame(16);
                                t.key(K::ENTER, false);
                                t.host.buttons[0] = false;
                                t.frame(16);
                            }},
                      Press{"ControllerButton",
                            [](ApplicationFixture& t) {
                                // The button is held for one frame and released in the next, so
                                // the second call of this function in the same test is a new press
                                // and not the first one still held.
                                t.joysticks.devices[0].state.buttons[0] = 0x80;
                                t.frame(16);
                                t.joysticks.devices[0].state.buttons[0] = 0;
                                t.frame(16);
                            }}),
    [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.what); });

// Two players of the file, neither asking for settings; the default players 0 and 1.
const char* const TWO_KNOWN_PLAYERS =
    "<Vantor><NextObjectID value=\"2\"/>"
    "<Player id=\"0\" name=\"Ann\" throwingStyle=\"Arcade\" difficulty=\"Easy\" ask=\"%s\" "
    "showHints=\"true\" roundsPlayed=\"0\" gamesPlayed=\"3\"/>"
    "<Player id=\"1\" name=\"Bob\" throwingStyle=\"Arcade\" difficulty=\"Hard\" ask=\"false\" "
    "showHints=\"true\" roundsPlayed=\"0\" gamesPlayed=\"0\"/>"
    "<DefaultPlayer defaultIndex=\"0\" playerID=\"0\"/><DefaultPlayer defaultIndex=\"1\" "
    "playerID=\"1\"/></Vantor>";

// Call it before start(). Only Ann's "ask" varies; Bob's is fixed at "false". The filled text has
// to fit in the buffer, since snprintf cuts off what is too long and the XML would lose its end.
// The temporary stream closes at the end of its statement, so the file is complete on return.
void seedTwoPlayers(bool firstAsks) {
    char text[1024];
    std::snprintf(text, sizeof text, TWO_KNOWN_PLAYERS, firstAsks ? "true" : "false");
    std::ofstream("Settings.xml") << text;
}

TEST_F(ApplicationTest, QuitEndsTheProgramAfterItsWait) {
    start();
    toMenu();
    choose(MainMenu::QUIT);
    EXPECT_EQ(cues->played, std::vector<std::string>{"Quitter"});
    EXPECT_TRUE(window().getChildWindows().empty()) << "the menu is gone at once";
    // The release frame counted 16 ms: 0.516 s, then 0.616 s.
    frames(5);
    EXPECT_FALSE(app->isQuitRequested());
    frame();
    // The request passes through two stages: the application asks to quit in this frame, and the
    // engine is quitting after the next one.
    EXPECT_TRUE(app->isQuitRequested());
    frame();
    EXPECT_TRUE(engine->isQuitting());
}

TEST_F(ApplicationTest, APressSkipsTheWaitOfQuit) {
    start();
    toMenu();
    choose(MainMenu::QUIT);
    EXPECT_FALSE(app->isQuitRequested());
    // The key going down is enough; no release is needed. The frame adds only 16 ms, so the wait
    // can't have run out by itself.
    key(K::ENTER, true);
    frame(16);
    EXPECT_TRUE(app->isQuitRequested());
}

TEST_F(ApplicationTest, ANewMatchAsksForEachMissingPlayerInSlotOrderThenStarts) {
    start();
    toMenu();
    choose(MainMenu::RANDOM_TWO_PLAYER);
    EXPECT_EQ(showing(), "player 0 Player 1");
    EXPECT_TRUE(game()->isDemo()) << "no match before the players are known";
    // ENTER accepts the dialog with the name it offers. Slot 0's dialog must close before slot 1's
    // opens, and the demonstration stays in place until both are answered.
    tap(K::ENTER);
    EXPECT_EQ(showing(), "player 1 Player 2");
    tap(K::ENTER);
    frame();
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->isDemo());
    EXPECT_TRUE(game()->isEnabled());
    EXPECT_EQ(namesOf(*game()), (std::vector<std::string>{"Player 1", "Player 2"}));
    for (uint32_t slot : {0u, 1u}) {
        Player* player = settings().getDefaultPlayer(slot).get();
        ASSERT_NE(player, nullptr) << slot;
        EXPECT_EQ(player->getName(), "Player " + std::to_string(slot + 1));
        // With no settings seeded, ids are given out from 0, so the players made in slot order get
        // ids equal to their slots.
        EXPECT_EQ(player->getPersistentID().getValue(), slot);
        EXPECT_EQ(player->getGamesPlayed(), 1u);
    }
    EXPECT_EQ(desktop().getCursorShowCount(), 0u) << "hidden again for the match";

    // The file is read only after stop(), because the settings are saved when the application
    // ends.
    stop();
    const std::string saved = readFile("Settings.xml");
    EXPECT_NE(saved.find("name=\"Player 2\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<DefaultPlayer defaultIndex=\"1\" playerID=\"1\"/>"), std::string::npos);
}

TEST_F(ApplicationTest, KnownPlayersWhoDontAskStartTheMatchInTheSameFrame) {
    seedTwoPlayers(false);
    start();
    toMenu();
    choose(MainMenu::RANDOM_TWO_PLAYER);
    // No frame is run between the click and this check, which is what proves that the match starts
    // in the click's own frames.
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->isDemo());
    EXPECT_EQ(namesOf(*game()), (std::vector<std::string>{"Ann", "Bob"}));
    // The seeded file gives Ann 3 games, and starting the match makes it 4.
    EXPECT_EQ(settings().getDefaultPlayer(0).get()->getGamesPlayed(), 4u);
    EXPECT_TRUE(window().getChildWindows().empty() || !front<PlayerDialog>());
}

TEST_F(ApplicationTest, APlayerWhoAsksForSettingsGetsTheDialogAndNothingNewIsStored) {
    seedTwoPlayers(true);
    start();
    toMenu();
    choose(MainMenu::RANDOM_ONE_PLAYER);
    EXPECT_EQ(showing(), "player 0 Ann");
    tap(K::ENTER);
    frame();
    EXPECT_FALSE(game()->isDemo());
    // Accepting the dialog for a known player must reuse her entry. A new one would raise the
    // number of players to 3, use up id 2 and move the next id to 3.
    EXPECT_EQ(settings().getPlayers().size(), 2u);
    EXPECT_EQ(settings().getDefaultPlayerID(0).getValue(), 0u);
    EXPECT_EQ(settings().peekNextObjectID(), 2u);
}

TEST_F(ApplicationTest, NewGameFromTheInGameMenuReturnsToTheMainMenuOverANewDemonstration) {
    seedTwoPlayers(false);
    start();
    toMenu();
    choose(MainMenu::RANDOM_ONE_PLAYER);
    // A handle instead of a plain pointer, because it gives null once the match is destroyed,
    // which the test checks below.
    const Quor::Entities::EntityHandle<Game> match(game());
    ASSERT_FALSE(match.get()->isDemo());
    // What a match opens on ESCAPE.
    auto* menu = new MainMenu(true, &window());
    clickCentreOf(*menu->findControl(MainMenu::NEW_GAME));
    EXPECT_EQ(showing(), "menu");
    // showing() says "menu" for both kinds of menu, so the number of controls tells them apart:
    // seven in the main menu, four in the in-game one.
    EXPECT_EQ(front<MainMenu>()->getControlCount(), 7) << "the main menu";
    EXPECT_EQ(window().getChildWindows().size(), 1u);
    EXPECT_EQ(match.get(), nullptr) << "the match is destroyed";
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->isDemo());
    EXPECT_FALSE(game()->isEnabled());
}

// The games open the front end's windows that the application installs.
TEST_F(ApplicationTest, EscapeInAMatchOpensTheInGameMenuAndHoldsTheGame) {
    seedTwoPlayers(false);
    start();
    toMenu();
    choose(MainMenu::RANDOM_ONE_PLAYER);
    ASSERT_NE(game(), nullptr);
    ASSERT_FALSE(game()->isDemo());
    tap(K::ESCAPE);
    auto* menu = dynamic_cast<MainMenu*>(window().findWindow(MainMenu::MENU_ID));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getControlCount(), 4) << "the in-game menu";
    EXPECT_FALSE(game()->isEnabled());
}

TEST_F(ApplicationTest, AQuitWhileAPlayerDialogIsOpenEndsInOrderWithoutThatPlayer) {
    start();
    toMenu();
    choose(MainMenu::RANDOM_ONE_PLAYER);
    ASSERT_EQ(showing(), "player 0 Player 1");
    // CONTROL is held through a frame of its own before Q is tapped, so the two act together as
    // the quit shortcut. This way out has no wait: the engine is quitting right after the tap.
    key(K::CONTROL, true);
    frame(16);
    tap(K::Q);
    EXPECT_TRUE(engine->isQuitting());
    stop();
    const std::string saved = readFile("Settings.xml");
    EXPECT_NE(saved.find("<NextObjectID"), std::string::npos);
    // The space after the name matters: it matches a player's element with its attributes. None
    // may be there, because the dialog was never accepted.
    EXPECT_EQ(saved.find("<Player "), std::string::npos);
}

TEST_F(ApplicationTest, AMatchThatCantStartLeavesTheDemonstrationInPlaceAndCountsNoGame) {
    seedTwoPlayers(false);
    start();
    toMenu();
    // Taken before the level files go, while the demonstration is already running. The same
    // pointer must come back afterwards, so the failed match neither replaced nor restarted it.
    Game* demo = game();
    for (const auto& entry : std::filesystem::directory_iterator("Levels"))
        if (entry.path().extension() == ".xml")
            std::filesystem::remove(entry.path());
    choose(MainMenu::RANDOM_ONE_PLAYER);
    EXPECT_EQ(showing(), "fatal");
    EXPECT_EQ(game(), demo);
    EXPECT_TRUE(demo->isDemo());
    // Still the 3 of the seeded file: a game counts only once its match has started.
    EXPECT_EQ(settings().getDefaultPlayer(0).get()->getGamesPlayed(), 3u);
    frames(3);
    EXPECT_FALSE(app->isQuitRequested());
    tap(K::ENTER);
    EXPECT_TRUE(app->isQuitRequested());
}

TEST_F(ApplicationTest, NewGameWithTheLevelsGoneEndsTheMatchAndLeavesOnlyTheMenuAndTheError) {
    seedTwoPlayers(false);
    start();
    toMenu();
    // The number of controls right in the window while only the menu is up. The match adds its
    // scores to them, and the count must fall back to this number when the match ends.
    const size_t menuControls = window().getControls().size();
    choose(MainMenu::RANDOM_ONE_PLAYER);
    const Quor::Entities::EntityHandle<Game> match(game());
    ASSERT_FALSE(match.get()->isDemo());
    ASSERT_GT(window().getControls().size(), menuControls) << "the match's scores show";
    for (const auto& entry : std::filesystem::directory_iterator("Levels"))
        if (entry.path().extension() == ".xml")
            std::filesystem::remove(entry.path());
    auto* menu = new MainMenu(true, &window());
    clickCentreOf(*menu->findControl(MainMenu::NEW_GAME));
    EXPECT_EQ(showing(), "fatal");
    EXPECT_EQ(match.get(), nullptr) << "the match is over";
    // Unlike a match that fails to start from the main menu, here the old game is already gone
    // when the new demonstration fails, so no game remains.
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(window().getControls().size(), menuControls) << "nothing of the match is left";
    // The error is in front and the main menu last in the list, so the menu is still there behind
    // the error.
    ASSERT_EQ(window().getChildWindows().size(), 2u);
    EXPECT_NE(dynamic_cast<MainMenu*>(window().getChildWindows().back()), nullptr);
    frames(3);
    tap(K::ENTER);
    EXPECT_TRUE(app->isQuitRequested());
}

// Every press there is, in every other frame, while the states change and the dialogs close
// under it: the splash screens, a two-player match's player dialogs, the match, the in-game
// menu's way back, Quit.
TEST_F(ApplicationTest, PressesInEveryFrameOfTheStateChangesEndInOrder) {
    joysticks.devices.resize(1);
    factory.withMotionController = true;
    start();
    // One step is two frames, everything down and then everything up, so n steps give n separate
    // presses of each input.
    auto mash = [this](int n, bool escape = false) {
        for (int i = 0; i < n; ++i) {
            key(K::ENTER, true);
            if (escape)
                key(K::ESCAPE, true);
            host.buttons[0] = host.buttons[1] = true;
            joysticks.devices[0].state.buttons[0] = 0x80;
            frame(16);
            key(K::ENTER, false);
            key(K::ESCAPE, false);
            host.buttons[0] = host.buttons[1] = false;
            joysticks.devices[0].state.buttons[0] = 0;
            frame(16);
        }
    };
    mouse(5, 5); // over no button
    // Four presses for two splash screens: the spare ones reach the menu, where ENTER and clicks
    // beside the buttons must do nothing.
    mash(4);
    ASSERT_EQ(showing(), "menu");
    MainMenu* menu = front<MainMenu>();
    const Quor::TBoundingBox<2, int> b =
        menu->findControl(MainMenu::RANDOM_TWO_PLAYER)->getAbsoluteBounds();
    // The pointer rests on the centre of the two-player button, so the first click of the mashing
    // chooses it. Later clicks land on the same spot while the dialogs open and close there.
    mouse((b.min[0] + b.max[0]) / 2, (b.min[1] + b.max[1]) / 2);
    mash(12);
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->isDemo()) << "both player dialogs closed by ENTER";
    // Exactly two, so the repeated presses made no player twice.
    EXPECT_EQ(settings().getPlayers().size(), 2u);
    mouse(5, 5);
    mash(20, true);
    // After twenty presses of ESCAPE the in-game menu may be open or closed, so one is opened here
    // if there is none.
    auto* inGame = dynamic_cast<MainMenu*>(window().findWindow(MainMenu::MENU_ID));
    if (!inGame)
        inGame = new MainMenu(true, &window());
    clickCentreOf(*inGame->findControl(MainMenu::NEW_GAME));
    mash(3);
    ASSERT_EQ(showing(), "menu");
    EXPECT_TRUE(game()->isDemo());
    choose(MainMenu::QUIT);
    mash(3);
    EXPECT_TRUE(engine->isQuitting());
}

TEST_F(ApplicationTest, AGameThatCantStartShowsItsErrorInFrontUntilClosedWhichEndsTheProgram) {
    start(false);
    frames(2); // the demonstration game starts behind the first frame's splash
    EXPECT_EQ(showing(), "fatal");
    EXPECT_EQ(app->getGame(), nullptr);
    std::vector<std::string> texts;
    for (Quor::Interface::Control* c : front<Quor::Interface::FatalDialog>()->getControls())
        if (auto* text = dynamic_cast<Quor::Interface::StaticText*>(c))
            texts.push_back(text->getCurrentText());
    EXPECT_EQ(texts, std::vector<std::string>{"Error starting level."});
    // The splash screens and the menu open behind it.
    frames(80);
    EXPECT_EQ(showing(), "fatal");
    frames(81);
    EXPECT_EQ(showing(), "fatal");
    EXPECT_NE(window().findWindow(MainMenu::MENU_ID), nullptr);
    EXPECT_FALSE(app->isQuitRequested());
    tap(K::ENTER);
    EXPECT_TRUE(app->isQuitRequested());
    stop();
    // The settings are saved even when no game could ever start.
    EXPECT_NE(readFile("Settings.xml").find("<Vantor>"), std::string::npos);
}

} // namespace
} // namespace QuorTest
