// The main and in-game menus: their columns of buttons, the keys that do nothing or close,
// each command with what it asks of the application, its cue and whether the menu stays, and
// the hall of fame opened as a sub-dialog and closed again.
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/TextButton.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/MainMenu.h"
#include "game/interface/MenuHooks.h"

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

class MenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Vantor::Interface::MenuHooks& hooks = Vantor::Interface::menuHooks();
        hooks.startRandomGame = [this](uint32_t n) {
            asked.push_back("random " + std::to_string(n));
        };
        hooks.showMainMenu = [this] { asked.push_back("main menu"); };
        hooks.quit = [this](float delay) { asked.push_back("quit " + std::to_string(delay)); };
    }
    void TearDown() override {
        Vantor::Interface::menuHooks() = Vantor::Interface::MenuHooks();
        MenuFixture::TearDown();
    }
    MainMenu* open(bool inGame) {
        auto* menu = new MainMenu(inGame, &root());
        menu->attach(&endings);
        return menu;
    }
    Quor::Interface::TextButton* buttonOf(MainMenu* menu, int id) {
        return dynamic_cast<Quor::Interface::TextButton*>(menu->findControl(id));
    }

    std::vector<std::string> asked;
};

TEST_F(MenuTest, EachMenuIsAColumnOfItsButtonsCentredInFront) {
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
         box(270, 45, 530, 555)},
        {true,
         {"Resume Game", "New Game", "Settings", "Quit"},
         {325, 326, 327, 331},
         box(270, 150, 530, 450)},
    };
    int32_t verdana = -1;
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inGame ? "in-game menu" : "main menu");
        MainMenu* menu = open(c.inGame);
        EXPECT_EQ(menu->getId(), 321);
        EXPECT_EQ(frontWindow<MainMenu>(), menu);
        EXPECT_EQ(menu->getBounds(), c.placed);
        ASSERT_EQ(menu->getControlCount(), int(c.labels.size()));
        for (size_t i = 0; i < c.labels.size(); ++i) {
            auto* b = dynamic_cast<Quor::Interface::TextButton*>(menu->getControls()[i]);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getLabel(), c.labels[i]);
            EXPECT_EQ(b->getId(), c.ids[i]);
            const int top = 20 + 70 * int(i);
            EXPECT_EQ(b->getBounds(), box(30, top, 230, top + 50)) << c.labels[i];
            EXPECT_EQ(b->getTextStyle().getFont(), verdana);
        }
        // The last button ends 20 above the bottom edge.
        EXPECT_EQ(menu->getControls().back()->getBounds().max[1] + 20,
                  menu->getBounds().max[1] - menu->getBounds().min[1]);
        menu->destroy();
    }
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
        const Quor::Std::Subject* subject = menu; // compared after the menu is gone
        mouse(400, 300);
        tap({c.key});
        EXPECT_EQ(endings.hasEnded(subject), c.closes);
        if (!c.closes)
            menu->destroy();
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(cues->played.empty());
    }
}

TEST_F(MenuTest, EachCommandAsksTheApplicationAndClosesTheMenu) {
    struct Case {
        bool inGame;
        int command;
        std::vector<std::string> asked;
        std::vector<std::string> cues;
    };
    const Case cases[] = {
        {false, MainMenu::RANDOM_ONE_PLAYER, {"random 1"}, {}},
        {false, MainMenu::RANDOM_TWO_PLAYER, {"random 2"}, {}},
        {false, MainMenu::QUIT, {"quit 0.550000"}, {"Quitter"}},
        {true, MainMenu::RESUME_GAME, {}, {}},
        {true, MainMenu::NEW_GAME, {"main menu"}, {}},
        {true, MainMenu::QUIT, {"quit 0.550000"}, {"Quitter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        asked.clear();
        cues->played.clear();
        MainMenu* menu = open(c.inGame);
        const Quor::Std::Subject* subject = menu; // compared after the menu is gone
        clickCentreOf(*buttonOf(menu, c.command));
        EXPECT_TRUE(endings.hasEnded(subject));
        EXPECT_TRUE(root().getChildWindows().empty());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(cues->played, c.cues);
    }
    // With nothing to ask, a command still closes its menu.
    Vantor::Interface::menuHooks() = Vantor::Interface::MenuHooks();
    MainMenu* menu = open(false);
    const Quor::Std::Subject* subject = menu; // compared after the menu is gone
    clickCentreOf(*buttonOf(menu, MainMenu::RANDOM_TWO_PLAYER));
    EXPECT_TRUE(endings.hasEnded(subject));
}

TEST_F(MenuTest, TheHallOfFameOpensOverTheHiddenMenuWithItsCueAndLeadsBack) {
    MainMenu* menu = open(false);
    const Quor::Std::Subject* subject = menu; // compared after the menu is gone
    clickCentreOf(*buttonOf(menu, MainMenu::HALL_OF_FAME));
    auto* hall = frontWindow<HallOfFameDialog>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(menu->getSubdialog(), hall);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(hall->hasGameScores());
    EXPECT_EQ(cues->played, std::vector<std::string>{"EveryonesaWinner"});

    tap({&K::ENTER});
    EXPECT_FALSE(root().containsWindow(hall));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(frontWindow<MainMenu>(), menu);
    EXPECT_EQ(menu->getSubdialog(), nullptr);
    // Opened again, ESCAPE closes it as well; the menu stays open throughout.
    clickCentreOf(*buttonOf(menu, MainMenu::HALL_OF_FAME));
    ASSERT_NE(frontWindow<HallOfFameDialog>(), nullptr);
    tap({&K::ESCAPE});
    EXPECT_EQ(frontWindow<MainMenu>(), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(endings.hasEnded(subject));
    EXPECT_EQ(cues->count("EveryonesaWinner"), 2);
    EXPECT_TRUE(asked.empty());
}

TEST_F(MenuTest, TheButtonsOfDialogsNotYetBuiltOpenNothing) {
    MainMenu* menu = open(false);
    const Quor::Std::Subject* subject = menu; // compared after the menu is gone
    for (int command : {MainMenu::CHOOSE_GAME, MainMenu::SETTINGS, MainMenu::CREDITS}) {
        clickCentreOf(*buttonOf(menu, command));
        EXPECT_EQ(root().getChildWindows().size(), 1u) << command;
        EXPECT_TRUE(menu->isVisible());
    }
    EXPECT_TRUE(cues->played.empty());
    EXPECT_FALSE(endings.hasEnded(subject));
}

TEST_F(MenuTest, AClickAndEscapeInOneFrameEndTheInGameMenuOnce) {
    MainMenu* menu = open(true);
    const Quor::Std::Subject* subject = menu; // compared after the menu is gone
    const TBoundingBox<2, int> quit = buttonOf(menu, MainMenu::QUIT)->getAbsoluteBounds();
    mouse((quit.min[0] + quit.max[0]) / 2, (quit.min[1] + quit.max[1]) / 2);
    frame();
    button(0, true);
    key(K::ESCAPE, true);
    frame();
    button(0, false);
    key(K::ESCAPE, false);
    frame();
    frame();
    EXPECT_TRUE(endings.hasEnded(subject));
    EXPECT_TRUE(root().getChildWindows().empty());
    EXPECT_LE(asked.size(), 1u);
}

} // namespace
} // namespace QuorTest
