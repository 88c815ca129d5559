// The dialogs the main menu opens from "Settings", "Credits" and "Choose Game": each over the
// hidden menu, the credits with their cue once, after opening, and the menu back in front
// when they close, but for an accepted custom game, which closes the menu.
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/TextButton.h"
#include "game/interface/CreditDialog.h"
#include "game/interface/CustomGameDialog.h"
#include "game/interface/MainMenu.h"
#include "game/interface/SettingsDialog.h"

#include "tests/game/interface/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Vantor::Interface::MainMenu;

// Clicks a command in an open menu, then checks the sub-dialog, the menu and the recorded cues
// before and after one key tap. The passes of a loop share one desktop, so a pass must leave it
// empty: a menu that stays is destroyed by hand, and one that closed itself must not be touched
// again. Whether a menu ended is asked by its address, through the observer attached when it was
// opened.
class MenuDialogsTest : public DialogFixture {
protected:
    MainMenu* openMenu(bool inGame) {
        auto* menu = new MainMenu(inGame, &root());
        endings.watch(menu);
        mouse(400, 300);
        return menu;
    }
};

TEST_F(MenuDialogsTest, SettingsAndCreditsOpenOverTheHiddenMenuAndLeadBack) {
    // One pass: which menu is opened, the command clicked, the key that closes the dialog and the
    // cues expected by then. An empty list means that no recorded cue may play.
    struct Case {
        bool inGame;
        int command;
        const K* close;
        std::vector<std::string> cues;
    };
    const Case cases[] = {
        {false, MainMenu::SETTINGS, &K::ESCAPE, {}},
        {true, MainMenu::SETTINGS, &K::ENTER, {}},
        {false, MainMenu::CREDITS, &K::ENTER, {"ThanksForAsking"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The recorder lives for the whole test, so without this a cue of an earlier pass would
        // count in this one.
        cues->played.clear();
        MainMenu* menu = openMenu(c.inGame);
        const Quor::Std::Subject* subject = menu; // compared after the menu is gone
        clickCentreOf(*menu->findControl(c.command));
        Quor::Interface::Window* dialog = menu->getSubdialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(root().getChildWindows().front(), dialog);
        if (c.command == MainMenu::SETTINGS)
            EXPECT_NE(dynamic_cast<Vantor::Interface::SettingsDialog*>(dialog), nullptr);
        else
            EXPECT_NE(dynamic_cast<Vantor::Interface::CreditDialog*>(dialog), nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(cues->played, c.cues);

        tap({c.close});
        EXPECT_FALSE(root().containsWindow(dialog));
        EXPECT_EQ(frontWindow<MainMenu>(), menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(endings.hasEnded(subject));
        // The same list as before the tap: closing the dialog must add no cue.
        EXPECT_EQ(cues->played, c.cues);
        menu->destroy();
    }
}

TEST_F(MenuDialogsTest, ChooseGameCancelledBringsTheMenuBackAndAcceptedClosesIt) {
    // The order matters. Cancel runs while the player count is still 1; after the accepted pass it
    // stays 2, and the check for an unchanged count would fail.
    for (const K* close : {&K::ESCAPE, &K::ENTER}) {
        const bool accepted = close == &K::ENTER;
        SCOPED_TRACE(accepted ? "OK" : "Cancel");
        MainMenu* menu = openMenu(false);
        const Quor::Std::Subject* subject = menu;
        clickCentreOf(*menu->findControl(MainMenu::CHOOSE_GAME));
        auto* dialog = dynamic_cast<Vantor::Interface::CustomGameDialog*>(menu->getSubdialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(menu->isVisible());
        // Picks the control by its place in the dialog's list, so a control added before it shifts
        // the index. Checking it is what turns the count from 1 to 2 on OK.
        dynamic_cast<Quor::Interface::RadioButton*>(dialog->getControls()[8])->setChecked(true);

        tap({close});
        EXPECT_EQ(endings.hasEnded(subject), accepted);
        EXPECT_EQ(settings().getCustomGameSettings().getNumPlayers(), accepted ? 2u : 1u);
        if (!accepted) {
            EXPECT_EQ(frontWindow<MainMenu>(), menu);
            EXPECT_TRUE(menu->isVisible());
            menu->destroy();
        } else {
            EXPECT_TRUE(root().getChildWindows().empty());
        }
    }
}

} // namespace
} // namespace QuorTest
