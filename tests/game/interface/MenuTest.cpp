// The main and in-game menus: their columns of buttons, the keys that do nothing or close,
// each command with what it asks of the application, its cue and whether the menu stays, and
// the hall of fame opened as a sub-dialog and closed again.
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/TextButton.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/MainMenu.h"

#include "tests/game/interface/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Vantor::Interface::HallOfFameDialog;
using Vantor::Interface::MainMenu;
using Vantor::Interface::Menu;

// Drives menus with the scripted mouse and keys and reads the outcome from the desktop's child
// windows, the recorded cues and the observer's note of ended windows. The open helper keeps the
// mark that menuEnded asks about, so the answer concerns the menu opened last. A command or key
// may end the menu, and from then on its pointer must not be used; the mark answers instead. In
// the looped tests a menu that stays is destroyed before the next pass, as the passes share one
// desktop.
class MenuTest : public MenuFixture {
protected:
    MainMenu* open(bool inGame) {
        auto* menu = new MainMenu(inGame, &root());
        watched = endings.watch(menu);
        return menu;
    }
    // The menu opened last has ended.
    bool menuEnded() const { return endings.hasEnded(watched); }
    // Gives null when the id belongs to no control or to one that is not a text button. Callers
    // dereference the result at once, so they must pass a command the opened menu has.
    Quor::Interface::TextButton* buttonOf(MainMenu* menu, int id) {
        return dynamic_cast<Quor::Interface::TextButton*>(menu->findControl(id));
    }

    // Replaced by each call of open, so an earlier menu can no longer be asked about.
    Endings::Watch watched = 0;
};

TEST_F(MenuTest, EachMenuIsAColumnOfItsButtonsCentredInFront) {
    // Labels and ids run in step: entry i of both describes button i from the top.
    struct Case {
        bool inGame;
        std::vector<std::string> labels;
        std::vector<int> ids;
        TBoundingBox<2, int> placed;
    };
    const Case cases[] = {
        {false,
         {"Choose Game", "Random One Player", "Random Two Player", "Settings", "Credits",
          "Hall of Fame", "Quit"},
         {324, 322, 323, 327, 328, 329, 331},
         rect(270, 45, 530, 555)},
        {true,
         {"Resume Game", "New Game", "Settings", "Quit"},
         {325, 326, 327, 331},
         rect(270, 150, 530, 450)},
    };
    // The buttons use size 18, not the default font's 12. Loading the same key here gives the
    // number to compare with theirs.
    int32_t verdana = -1;
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inGame ? "in-game menu" : "main menu");
        MainMenu* menu = open(c.inGame);
        EXPECT_EQ(menu->getId(), 321);
        EXPECT_EQ(frontWindow<MainMenu>(), menu);
        EXPECT_EQ(menu->getBounds(), c.placed);
        // Stops the test on a wrong count, because the loop below indexes the menu's controls by
        // the expected labels.
        ASSERT_EQ(menu->getControlCount(), int(c.labels.size()));
        for (size_t i = 0; i < c.labels.size(); ++i) {
            auto* b = dynamic_cast<Quor::Interface::TextButton*>(menu->getControls()[i]);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getLabel(), c.labels[i]);
            EXPECT_EQ(b->getId(), c.ids[i]);
            // Buttons are 50 high with a gap of 20, so each starts 70 below the last. The seventh
            // starts at 20 + 70 * 6 = 440 and ends at 490; with the lower margin of 20 that gives
            // the height 510, from 45 to 555.
            const int top = 20 + 70 * int(i);
            EXPECT_EQ(b->getBounds(), rect(30, top, 230, top + 50)) << c.labels[i];
            EXPECT_EQ(b->getTextStyle().getFont(), verdana);
        }
        // The last button ends 20 above the bottom edge.
        EXPECT_EQ(menu->getControls().back()->getBounds().max[1] + 20,
                  menu->getBounds().max[1] - menu->getBounds().min[1]);
        menu->destroy();
    }
    // Without buttons the two margins of 20 remain, hence 40 high; the width is still 30 + 200 +
    // 30 = 260.
    Menu empty(&root(), nullptr, nullptr, 0);
    EXPECT_EQ(empty.getBounds().max - empty.getBounds().min, Vector2i(260, 40));
}

TEST_F(MenuTest, EnterNeverClosesAMenuAndEscapeClosesOnlyTheInGameOne) {
    struct Case {
        bool inGame;
        const K* key;
        bool closes;
    };
    const Case cases[] = {
        {false, &K::ENTER, false},
        {false, &K::ESCAPE, false},
        {true, &K::ENTER, false},
        {true, &K::ESCAPE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inGame ? "in-game " : "main ") + c.key->getName());
        MainMenu* menu = open(c.inGame);
        mouse(400, 300);
        tap({c.key});
        EXPECT_EQ(menuEnded(), c.closes);
        // A menu closed by the key is already gone, and destroying it again would use a dead
        // object.
        if (!c.closes)
            menu->destroy();
        // The record is not cleared between passes, so a cue from an earlier key would fail here
        // too.
        EXPECT_TRUE(cues->played.empty());
    }
}

// What the commands ask of the application is the application's test; here no game
// application runs, and each command plays its cue and closes its menu.
TEST_F(MenuTest, EachCommandOfTheApplicationPlaysItsCueAndClosesTheMenu) {
    struct Case {
        bool inGame;
        int command;
        std::vector<std::string> cues;
    };
    const Case cases[] = {
        {false, MainMenu::RANDOM_ONE_PLAYER, {}}, {false, MainMenu::RANDOM_TWO_PLAYER, {}},
        {false, MainMenu::QUIT, {"Quitter"}},     {true, MainMenu::RESUME_GAME, {}},
        {true, MainMenu::NEW_GAME, {}},           {true, MainMenu::QUIT, {"Quitter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        cues->played.clear();
        MainMenu* menu = open(c.inGame);
        clickCentreOf(*buttonOf(menu, c.command));
        EXPECT_TRUE(menuEnded());
        // An empty desktop shows that the command left neither the menu nor a sub-dialog behind.
        EXPECT_TRUE(root().getChildWindows().empty());
        EXPECT_EQ(cues->played, c.cues);
    }
}

TEST_F(MenuTest, TheHallOfFameOpensOverTheHiddenMenuWithItsCueAndLeadsBack) {
    MainMenu* menu = open(false);
    clickCentreOf(*buttonOf(menu, MainMenu::HALL_OF_FAME));
    auto* hall = frontWindow<HallOfFameDialog>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(menu->getSubdialog(), hall);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(hall->hasGameScores());
    EXPECT_EQ(cues->played, std::vector<std::string>{"EveryonesaWinner"});

    // The hall gets a mark of its own, so the fixture's mark still stands for the menu when
    // menuEnded is asked at the end.
    const Endings::Watch watchedHall = endings.watch(hall);
    tap({&K::ENTER});
    EXPECT_TRUE(endings.hasEnded(watchedHall));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(frontWindow<MainMenu>(), menu);
    // The menu must let go of the closed hall, or it would hold a pointer to a window that has
    // ended.
    EXPECT_EQ(menu->getSubdialog(), nullptr);
    // Opened again, ESCAPE closes it as well; the menu stays open throughout.
    clickCentreOf(*buttonOf(menu, MainMenu::HALL_OF_FAME));
    ASSERT_NE(frontWindow<HallOfFameDialog>(), nullptr);
    tap({&K::ESCAPE});
    EXPECT_EQ(frontWindow<MainMenu>(), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menuEnded());
    // Two openings, two cues: closing the hall by either key adds none.
    EXPECT_EQ(cues->count("EveryonesaWinner"), 2);
}

TEST_F(MenuTest, AClickAndEscapeInOneFrameEndTheInGameMenuOnce) {
    MainMenu* menu = open(true);
    // Taken while the menu is alive, as the button goes with it.
    const TBoundingBox<2, int> quit = buttonOf(menu, MainMenu::QUIT)->getAbsoluteBounds();
    mouse((quit.min[0] + quit.max[0]) / 2, (quit.min[1] + quit.max[1]) / 2);
    // Lets the pointer arrive over Quit before the button goes down.
    frame();
    // Both presses fall before the same frame, so the menu gets two reasons to close at once and
    // must end without the second one reaching a dead window.
    button(0, true);
    key(K::ESCAPE, true);
    frame();
    button(0, false);
    key(K::ESCAPE, false);
    frame();
    frame();
    EXPECT_TRUE(menuEnded());
    EXPECT_TRUE(root().getChildWindows().empty());
}

} // namespace
} // namespace QuorTest
