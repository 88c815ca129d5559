// The custom-game dialog: its controls in place, the level files listed once each by name
// after "[Random Scenery]", the game types after "[Random Game]", the stored choices shown
// again, and what OK stores (a choice that no longer exists counts as the random one) while
// Cancel and ESCAPE store nothing.
#include "game/interface/CustomGameDialog.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/Checkbox.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/config/CustomGameSettings.h"
#include "game/entities/CustomGameFactory.h"

#include "tests/game/interface/DialogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::DropDown;
using Quor::Interface::StateButton;
using Vantor::Config::CustomGameSettings;
using Vantor::Config::SettingsManager;
using Vantor::Interface::CustomGameDialog;

// Runs the custom-game dialog against a small Levels folder and the settings singleton. Each test
// opens the dialog, works its controls by id or by position, and closes it with a button or a key.
// What the dialog shows and what the settings hold are both written as one string of the same
// form, so the two can be compared directly before and after closing. The last test opens no
// dialog and checks the factory made from a set of choices.
class CustomGameDialogTest : public DialogFixture {
protected:
    CustomGameDialogTest() {
        // Level files in the order the listing gives, and what is not one.
        std::filesystem::create_directories("Levels/Sub");
        // Two of the four belong in the list: readme.txt has another extension and Cave lies in a
        // subfolder. Meadow is written before Beach, while the list is expected to show Beach
        // first.
        for (const char* name :
             {"Levels/Meadow.xml", "Levels/Beach.xml", "Levels/readme.txt", "Levels/Sub/Cave.xml"})
            writeFile(name, "<Level/>");
    }

    CustomGameDialog* open() { return DialogFixture::open(new CustomGameDialog(desktop)); }
    // The id must be that of a drop-down in this dialog, since the result of the cast is
    // dereferenced at once.
    static DropDown& listOf(CustomGameDialog& d, int id) {
        return *dynamic_cast<DropDown*>(d.findControl(id));
    }
    static std::vector<std::string> itemsOf(CustomGameDialog& d, int id) {
        std::vector<std::string> items;
        for (const auto& item : listOf(d, id).getItems())
            items.push_back(item.text);
        return items;
    }
    // A list may have no selection at all, which reads as "(none)" and so differs from the random
    // entry.
    static std::string selectedOf(CustomGameDialog& d, int id) {
        const auto* item = listOf(d, id).getSelectedItem();
        return item ? item->text : "(none)";
    }
    // StateButton serves for the checkboxes and the radio buttons alike, so one helper reads both.
    static bool checked(CustomGameDialog& d, int id) {
        return dynamic_cast<StateButton*>(d.findControl(id))->isChecked();
    }
    // "scenery cycle|game cycle|players".
    static std::string textOf(const CustomGameSettings& s) {
        // Meadow without cycling, Classic with cycling and two players give "Meadow|Classic
        // cycle|2".
        return s.getScenery() + (s.getCycleScenery() ? " cycle" : "") + "|" + s.getGame() +
               (s.getCycleGame() ? " cycle" : "") + "|" + std::to_string(s.getNumPlayers());
    }
    // The number of players is read from the "One Player" button alone: unchecked counts as 2.
    // That the two buttons exclude each other is covered by the group check in the first test.
    std::string shown(CustomGameDialog& d) const {
        return selectedOf(d, CustomGameDialog::SCENERY_ID) +
               (checked(d, CustomGameDialog::CYCLE_SCENERY_ID) ? " cycle" : "") + "|" +
               selectedOf(d, CustomGameDialog::GAME_ID) +
               (checked(d, CustomGameDialog::CYCLE_GAME_ID) ? " cycle" : "") + "|" +
               (checked(d, CustomGameDialog::ONE_PLAYER_ID) ? "1" : "2");
    }
};

TEST_F(CustomGameDialogTest, ItsControlsStandInPlaceWithTheDefaultChoices) {
    CustomGameDialog* dialog = open();
    // On a desktop of 800 x 600 the left edge is (800 - 225) / 2 = 287, rounded down, and the top
    // is (600 - 300) / 2 = 150.
    EXPECT_EQ(dialog->getBounds(), rect(287, 150, 512, 450)); // 225 x 300, centred
    int32_t verdana = -1;
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));

    // One row for each control, in the order the dialog holds them. An id of 0 means that the id
    // is not checked, and the text is compared only for labels and push buttons.
    struct Row {
        int id;
        TBoundingBox<2, int> bounds;
        std::string text;
    };
    const Row rows[] = {
        {1324, rect(30, 20, 190, 50), ""},
        {1325, rect(30, 58, 42, 70), ""},
        {0, rect(47, 49, 207, 79), "Cycle Scenery"},
        {1326, rect(30, 95, 190, 125), ""},
        {1327, rect(30, 133, 42, 145), ""},
        {0, rect(47, 124, 207, 154), "Cycle Game Type"},
        {1328, rect(45, 173, 57, 185), ""},
        {0, rect(67, 163, 227, 193), "One Player"},
        {0, rect(45, 208, 57, 220), ""},
        {0, rect(67, 198, 227, 228), "Two Player"},
        {1, rect(120, 250, 210, 285), "OK"},
        {2, rect(15, 250, 105, 285), "Cancel"},
    };
    const auto& controls = dialog->getControls();
    // Both the loop and the fixed positions 6 and 8 further down index by this table, so a
    // different count must stop the test here.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->getBounds(), rows[i].bounds);
        if (rows[i].id) {
            EXPECT_EQ(controls[i]->getId(), rows[i].id);
        }
        if (auto* t = dynamic_cast<Quor::Interface::StaticText*>(controls[i])) {
            EXPECT_EQ(t->getCurrentText(), rows[i].text);
            EXPECT_EQ(t->getTextStyle().getFont(), verdana);
        }
        if (auto* b = dynamic_cast<Quor::Interface::TextButton*>(controls[i])) {
            EXPECT_EQ(b->getLabel(), rows[i].text);
            EXPECT_EQ(b->getTextStyle().getFont(), verdana);
        }
    }
    // The two radio buttons are one group.
    auto* one = dynamic_cast<Quor::Interface::RadioButton*>(controls[6]);
    // The second radio button has no id in the table, so it is reached by its position: 6 and 8
    // are the buttons, 7 and 9 their labels.
    auto* two = dynamic_cast<Quor::Interface::RadioButton*>(controls[8]);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getGroup(), two->getGroup());
    // Exactly two members, so no other button can be switched off by choosing a number of players.
    EXPECT_EQ(one->getGroup()->getMembers().size(), 2u);

    EXPECT_EQ(itemsOf(*dialog, CustomGameDialog::SCENERY_ID),
              (std::vector<std::string>{"[Random Scenery]", "Beach", "Meadow"}));
    EXPECT_EQ(itemsOf(*dialog, CustomGameDialog::GAME_ID),
              (std::vector<std::string>{"[Random Game]", "Official", "Classic", "Lightning"}));
    // These defaults are the starting point of the other tests: both cycle boxes are on, so one
    // click on either switches it off.
    EXPECT_EQ(shown(*dialog), "[Random Scenery] cycle|[Random Game] cycle|1");
}

TEST_F(CustomGameDialogTest, OkStoresWhatIsShownAndTheNextOpeningShowsItAgain) {
    CustomGameDialog* dialog = open();
    // Positions count from the random entry at 0, so 2 is Meadow here and Classic in the next
    // list.
    listOf(*dialog, CustomGameDialog::SCENERY_ID).select(2);
    listOf(*dialog, CustomGameDialog::GAME_ID).select(2);
    // The box starts checked, so the click clears it. The game's box is left alone, which shows
    // that the two are stored separately.
    clickCentreOf(*dialog->findControl(CustomGameDialog::CYCLE_SCENERY_ID));
    clickCentreOf(*dialog->getControls()[8]); // "Two Player"
    EXPECT_EQ(shown(*dialog), "Meadow|Classic cycle|2");
    clickCentreOf(*dialog->findControl(Quor::Interface::OkDialog::OK_ID));
    ASSERT_TRUE(ended());
    EXPECT_EQ(textOf(settings().getCustomGameSettings()), "Meadow|Classic cycle|2");

    // A new dialog has only the settings to take its choices from, so this shows that they are
    // read as well as written.
    dialog = open();
    EXPECT_EQ(shown(*dialog), "Meadow|Classic cycle|2");
    clickCentreOf(*dialog->findControl(CustomGameDialog::CYCLE_GAME_ID));
    clickCentreOf(*dialog->findControl(CustomGameDialog::ONE_PLAYER_ID));
    // ENTER has to store just as the OK button did in the first half.
    tap({&K::ENTER});
    ASSERT_TRUE(ended());
    EXPECT_EQ(textOf(settings().getCustomGameSettings()), "Meadow|Classic|1");
}

TEST_F(CustomGameDialogTest, CancelAndEscapeStoreNothing) {
    // Both passes expect the same string after the same clicks. That works only because the first
    // stores nothing: otherwise the second would open with the boxes cleared and its clicks would
    // check them.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "ESCAPE" : "Cancel");
        CustomGameDialog* dialog = open();
        listOf(*dialog, CustomGameDialog::SCENERY_ID).select(1);
        listOf(*dialog, CustomGameDialog::GAME_ID).select(3);
        clickCentreOf(*dialog->findControl(CustomGameDialog::CYCLE_SCENERY_ID));
        clickCentreOf(*dialog->findControl(CustomGameDialog::CYCLE_GAME_ID));
        clickCentreOf(*dialog->getControls()[8]);
        // The changes must be visible before the dialog is dismissed, or the check on the settings
        // would prove nothing.
        EXPECT_EQ(shown(*dialog), "Beach|Lightning|2");
        if (byKey)
            tap({&K::ESCAPE});
        else
            clickCentreOf(*dialog->findControl(Quor::Interface::OkDialog::CANCEL_ID));
        ASSERT_TRUE(ended());
        EXPECT_EQ(textOf(settings().getCustomGameSettings()),
                  "[Random Scenery] cycle|[Random Game] cycle|1");
    }
}

TEST_F(CustomGameDialogTest, AStoredChoiceThatIsGoneShowsNothingAndOkTakesTheRandomOne) {
    // The game's cycling is not set here and stays at its default, which is why "cycle" appears
    // after the game but not after the scenery.
    CustomGameSettings gone;
    gone.setScenery("../../Elsewhere");
    gone.setGame("Croquet");
    gone.setCycleScenery(false);
    gone.setNumPlayers(2);
    settings().setCustomGameSettings(gone);
    CustomGameDialog* dialog = open();
    EXPECT_EQ(shown(*dialog), "(none)|(none) cycle|2");
    tap({&K::ENTER});
    ASSERT_TRUE(ended());
    // Only the two missing names are replaced. The cycle flags and the two players are stored as
    // they were shown.
    EXPECT_EQ(textOf(settings().getCustomGameSettings()), "[Random Scenery]|[Random Game] cycle|2");
}

TEST_F(CustomGameDialogTest, TheChoicesMakeTheCustomGameOfTheirFileTypeCyclingAndPlayers) {
    // The type index is the game's place in the drop-down less one: Official is 0, Classic 1,
    // Lightning 2, and the random entry at the top becomes -1.
    struct Case {
        const char* scenery;
        bool cycleScenery;
        const char* game;
        bool cycleGame;
        uint32_t players;
        const char* path;
        int32_t typeIndex;
    };
    const Case cases[] = {
        {"Meadow", false, "Classic", false, 2, "Levels/Meadow.xml", 1},
        {"Beach", true, "Lightning", true, 1, "Levels/Beach.xml", 2},
        {"[Random Scenery]", true, "[Random Game]", true, 1, "Levels/[Random Scenery].xml", -1},
        {"[Random Scenery]", false, "Official", false, 2, "Levels/[Random Scenery].xml", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenery) + "|" + c.game);
        CustomGameSettings choices;
        choices.setScenery(c.scenery);
        choices.setCycleScenery(c.cycleScenery);
        choices.setGame(c.game);
        choices.setCycleGame(c.cycleGame);
        choices.setNumPlayers(c.players);
        // The factory is made from the choices alone, without a dialog or the stored settings, so
        // each case stands by itself.
        const auto factory = CustomGameDialog::createGameFactory(choices);
        ASSERT_NE(factory, nullptr);
        // The path is built from the name even for the random entry, so "[Random Scenery]" also
        // ends up between "Levels/" and ".xml".
        EXPECT_EQ(factory->getScenery().getText(), c.path);
        EXPECT_EQ(factory->getCycleScenery(), c.cycleScenery);
        EXPECT_EQ(factory->getGameTypeIndex(), c.typeIndex);
        EXPECT_EQ(factory->getCycleGame(), c.cycleGame);
        EXPECT_EQ(factory->getNumPlayers(), c.players);
    }
    // The random scenery names no file, which the custom game takes for every scenery.
    EXPECT_FALSE(std::filesystem::exists("Levels/[Random Scenery].xml"));
}

} // namespace
} // namespace QuorTest
