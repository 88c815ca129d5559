// The player dialog: its rows built from the player, the throwing styles offered with and
// without a motion controller, the tint and the missing Cancel of a default-player slot,
// a new player kept only on OK, an edited player changed only on OK, and names of any
// length and bytes through "Settings.xml".
#include "game/interface/PlayerDialog.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/Checkbox.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/Player.h"

#include "tests/game/interface/MenuFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeJoysticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::Checkbox;
using Quor::Interface::DropDown;
using Quor::Interface::EditControl;
using Vantor::Config::SettingsManager;
using Vantor::Entities::Player;
using Vantor::Interface::PlayerDialog;

// Shows a player dialog, works its controls and compares the player's fields once the dialog has
// ended. A dialog made without a player creates one, which OK hands to the settings and Cancel
// destroys; a player passed in stays with the caller. Every dialog goes through show, which marks
// it for ended, so a test asks about the latest one and must not use its pointer after it closed.
// Players added to the settings are shared by the passes of a test, so the order of the passes can
// matter.
class PlayerDialogTest : public MenuFixture {
protected:
    // The maker is set in the constructor because gtest calls SetUp after it, and the engine must
    // be running by the end of SetUp.
    PlayerDialogTest() { makeApplication = &RecordingApplication::make; }

    static SettingsManager& settings() { return SettingsManager::getInstance(); }
    // The player dialog is added to the desktop here, in front, whereas a menu is given its parent
    // when it is made. The pointer is put at (400, 300), the middle of the target and so over the
    // centred dialog.
    PlayerDialog* show(PlayerDialog* dialog) {
        root().addChild(dialog, Quor::Interface::ParentWindow::FRONT);
        watched = endings.watch(dialog);
        mouse(400, 300);
        return dialog;
    }
    // Lists the texts in the order of the drop-down, so a comparison also checks the order.
    static std::vector<std::string> itemsOf(PlayerDialog& d, int id) {
        std::vector<std::string> items;
        for (const auto& item : dynamic_cast<DropDown*>(d.findControl(id))->getItems())
            items.push_back(item.text);
        return items;
    }
    // Uses "(none)" for a list without a selection, which keeps that case apart from an item with
    // an empty text.
    static std::string selectedOf(PlayerDialog& d, int id) {
        const auto* item = dynamic_cast<DropDown*>(d.findControl(id))->getSelectedItem();
        return item ? item->text : "(none)";
    }
    // The reference is into the live dialog and ends with it, so read the name before the tap that
    // closes.
    static EditControl& nameOf(PlayerDialog& d) {
        return *dynamic_cast<EditControl*>(d.findControl(PlayerDialog::NAME_ID));
    }
    static Checkbox& boxOf(PlayerDialog& d, int id) {
        return *dynamic_cast<Checkbox*>(d.findControl(id));
    }
    // Clears the name field through the keyboard and types the letters.
    void retype(PlayerDialog& d, const std::string& letters) {
        // The click gives the field the keyboard; without it the taps below would not reach it.
        clickCentreOf(nameOf(d));
        // Goes on until the field is empty, however long the old name was. It relies on each tap
        // removing something.
        while (!nameOf(d).getCurrentText().empty())
            tap({&K::BACKSPACE});
        // Each letter is looked up as a key by its name and tapped with SHIFT, so callers pass
        // capitals such as "BO". An empty string types nothing and leaves the field cleared.
        for (char c : letters)
            tap({&K::SHIFT, K::find(std::string(1, c))});
    }
    bool ended() const { return endings.hasEnded(watched); }

    Endings::Watch watched = 0;
};

TEST_F(PlayerDialogTest, ANewPlayersDialogShowsItsRowsFromThePlayersDefaults) {
    PlayerDialog* dialog = show(new PlayerDialog(desktop));
    EXPECT_TRUE(dialog->isNew());
    // The slot -1 means that the dialog stands for no default player, which is why Cancel is
    // available.
    EXPECT_EQ(dialog->getSlot(), -1);
    EXPECT_EQ(dialog->getBounds(), rect(275, 190, 525, 410)); // 250 x 220, centred
    EXPECT_TRUE(dialog->isCancellable());

    // What one control must look like. An id of 0 means that the id is not compared, as for the
    // labels.
    struct Row {
        const char* kind;
        int id;
        TBoundingBox<2, int> bounds;
        std::string text;
    };
    // In the order of the dialog's control list, where OK and Cancel come first although they
    // stand at the bottom. Rows are 30 apart: the labels start at 10, 40, 70, 100 and 130.
    const Row rows[] = {
        {"OK", 1, rect(130, 175, 210, 205), "OK"},
        {"Cancel", 2, rect(40, 175, 120, 205), "Cancel"},
        {"label", 0, rect(10, 10, 120, 30), "Name:"},
        {"edit", 747, rect(130, 10, 240, 30), "<unnamed>"},
        {"label", 0, rect(10, 40, 120, 60), "Throwing Style:"},
        {"list", 748, rect(130, 40, 240, 60), "Real Mouse"},
        {"label", 0, rect(10, 70, 120, 90), "Difficulty:"},
        {"list", 749, rect(130, 70, 240, 90), "Easy"},
        {"check", 750, rect(10, 103, 22, 115), "on"},
        {"label", 0, rect(22, 100, 240, 120), "Show hints during the game"},
        {"check", 751, rect(10, 133, 22, 145), "on"},
        {"label", 0, rect(22, 130, 240, 150), "Ask for settings before each game"},
    };
    const auto& controls = dialog->getControls();
    // The loop indexes the rows by the dialog's controls, so a further control would read past the
    // table.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.text);
        EXPECT_EQ(controls[i]->getBounds(), r.bounds);
        if (r.id != 0) {
            EXPECT_EQ(controls[i]->getId(), r.id);
        }
        // What counts as the text depends on the control: a button's label, a list's selected
        // item, a box's state, or the text of a label or edit field. A control of another kind
        // leaves it empty and fails against its row.
        std::string text;
        if (auto* button = dynamic_cast<Quor::Interface::TextButton*>(controls[i]))
            text = button->getLabel();
        else if (auto* list = dynamic_cast<DropDown*>(controls[i]))
            text = list->getSelectedItem() ? list->getSelectedItem()->text : "";
        else if (auto* check = dynamic_cast<Checkbox*>(controls[i]))
            text = check->isChecked() ? "on" : "off";
        else if (auto* t = dynamic_cast<Quor::Interface::TextControl*>(controls[i]))
            text = t->getCurrentText();
        EXPECT_EQ(text, r.text);
    }
    EXPECT_EQ(itemsOf(*dialog, PlayerDialog::DIFFICULTY_ID),
              (std::vector<std::string>{"Easy", "Medium", "Hard"}));
}

TEST_F(PlayerDialogTest, EveryLabelShowsWhole) {
    PlayerDialog* dialog = show(new PlayerDialog(desktop));
    Quor::Fonts::FontManager& fonts = *context->getFontManager();
    for (Quor::Interface::Control* c : dialog->getControls()) {
        auto* label = dynamic_cast<Quor::Interface::StaticText*>(c);
        if (!label)
            continue;
        const TBoundingBox<2, int>& b = label->getBounds();
        // The space from where the text starts to the lower right corner. A label of 110 x 20
        // whose text began at (5, 2) would have 105 x 18 left.
        const Vector2i room = b.max - (b.min + label->getTextPosition());
        // The label shows whole when the number of characters that fit equals its full length.
        EXPECT_EQ(fonts.getFittingLength(label->getCurrentText(), label->getTextStyle(), room),
                  label->getCurrentText().size())
            << label->getCurrentText();
    }
}

TEST_F(PlayerDialogTest, TheMotionControllerStyleIsOfferedOnlyWithAController) {
    struct Case {
        bool controller;
        const Vantor::ThrowingStyle* stored;
        size_t items;
        std::string selected;
    };
    // With no controller the list has three styles. A stored style among them is selected; the
    // motion controller style is not among them, so nothing is selected.
    const Case cases[] = {
        {false, &Vantor::ThrowingStyle::ARCADE, 3, "Arcade"},
        {false, &Vantor::ThrowingStyle::MOTION_CONTROLLER, 3, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored->getName());
        // Made by the test and lent to the dialog through a handle. It outlives the dialog and is
        // destroyed at the end of the pass.
        auto* player = new Player;
        player->setThrowingStyle(*c.stored);
        PlayerDialog* dialog =
            show(new PlayerDialog(desktop, PlayerDialog::PlayerHandle(player), -1));
        EXPECT_FALSE(dialog->isNew());
        EXPECT_EQ(itemsOf(*dialog, PlayerDialog::STYLE_ID).size(), c.items);
        EXPECT_EQ(selectedOf(*dialog, PlayerDialog::STYLE_ID), c.selected);
        // OK keeps a style the list lacks.
        tap({&K::ENTER});
        // Stops here if the dialog is still open, since the player it edits is destroyed just
        // below.
        ASSERT_TRUE(ended());
        // Styles are shared constants, so comparing addresses tells whether the player still has
        // the very same one.
        EXPECT_EQ(&player->getThrowingStyle(), c.stored);
        PlayerDialog::PlayerHandle(player).destroy();
    }
}

// Puts one device and the factory's motion controller in place in the constructor, before SetUp
// runs, so that they are there when the engine starts.
class WithMotionController : public PlayerDialogTest {
protected:
    WithMotionController() {
        joysticks.devices.resize(1);
        factory.withMotionController = true;
    }
    FakeJoysticks joysticks;
};

TEST_F(WithMotionController, AllFourStylesAreOffered) {
    auto* player = new Player;
    player->setThrowingStyle(Vantor::ThrowingStyle::MOTION_CONTROLLER);
    PlayerDialog* dialog = show(new PlayerDialog(desktop, PlayerDialog::PlayerHandle(player), -1));
    EXPECT_EQ(
        itemsOf(*dialog, PlayerDialog::STYLE_ID),
        (std::vector<std::string>{"Real Mouse", "Real Touchpad", "Arcade", "Motion Controller"}));
    EXPECT_EQ(selectedOf(*dialog, PlayerDialog::STYLE_ID), "Motion Controller");
    dialog->destroy();
}

TEST_F(PlayerDialogTest, ADefaultPlayersDialogIsTintedByItsSlotAndCantBeCancelled) {
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        auto* player = new Player;
        player->setName("Ann");
        PlayerDialog* dialog =
            show(new PlayerDialog(desktop, PlayerDialog::PlayerHandle(player), slot));
        // Slot 0 is red and slot 1 blue, both at an opacity of 0.6.
        const Vector4f tint = slot == 0 ? Vector4f(1, 0, 0, 0.6f) : Vector4f(0, 0, 1, 0.6f);
        EXPECT_EQ(dialog->getBackgroundColour(), tint);
        EXPECT_FALSE(dialog->isCancellable());
        EXPECT_FALSE(dialog->findControl(Quor::Interface::OkDialog::CANCEL_ID)->isEnabled());
        // Tries both ways to cancel, the key and the disabled button; neither may end the dialog,
        // which the typing below still needs.
        tap({&K::ESCAPE});
        clickCentreOf(*dialog->findControl(Quor::Interface::OkDialog::CANCEL_ID));
        EXPECT_FALSE(ended());
        retype(*dialog, "BO");
        clickCentreOf(*dialog->findControl(Quor::Interface::OkDialog::OK_ID));
        ASSERT_TRUE(ended());
        EXPECT_EQ(player->getName(), "BO");
        // The dialog adds an existing player to nobody.
        EXPECT_TRUE(settings().getPlayers().empty());
        PlayerDialog::PlayerHandle(player).destroy();
    }
}

TEST_F(PlayerDialogTest, ANewPlayerIsKeptOnlyWhenAccepted) {
    // Looks at the next id without taking it. The player kept at the end must get this very id,
    // which shows that the cancelled dialog used none up.
    const uint32_t nextId = settings().peekNextObjectID();
    PlayerDialog* cancelled = show(new PlayerDialog(desktop));
    // A handle, not a plain pointer, because it reads as null once the player is destroyed and so
    // can be asked after the dialog is gone.
    PlayerDialog::PlayerHandle dropped = cancelled->getPlayer();
    ASSERT_NE(dropped.get(), nullptr);
    tap({&K::ESCAPE});
    ASSERT_TRUE(ended());
    EXPECT_EQ(dropped.get(), nullptr) << "the player a cancelled dialog made is destroyed";

    // OK with the name cleared: an empty name is taken as it is.
    PlayerDialog* accepted = show(new PlayerDialog(desktop));
    retype(*accepted, "");
    // Fetched before the tap, as the dialog is gone after it.
    PlayerDialog::PlayerHandle kept = accepted->getPlayer();
    tap({&K::ENTER});
    ASSERT_TRUE(ended());
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(kept.get()->getName(), "");
    ASSERT_EQ(settings().getPlayers().size(), 1u);
    EXPECT_EQ(settings().getPlayers()[0], kept);
    EXPECT_EQ(kept.get()->getPersistentID().getValue(), nextId);
}

TEST_F(PlayerDialogTest, AnEditedPlayerChangesOnlyOnOk) {
    auto* player = new Player;
    player->setName("Ann");
    settings().addPlayer(PlayerDialog::PlayerHandle(player));
    // Cancel comes first, on a player still at its defaults. After the OK pass the name is "CLEO"
    // and both boxes are off, so a Cancel pass could no longer be checked against "Ann".
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        PlayerDialog* dialog =
            show(new PlayerDialog(desktop, PlayerDialog::PlayerHandle(player), -1));
        retype(*dialog, "CLEO");
        auto* style = dynamic_cast<DropDown*>(dialog->findControl(PlayerDialog::STYLE_ID));
        // Selected directly in the list, without opening it by mouse; the change still waits in
        // the dialog until OK.
        style->select(style->findItem("Arcade"));
        auto* difficulty =
            dynamic_cast<DropDown*>(dialog->findControl(PlayerDialog::DIFFICULTY_ID));
        difficulty->select(difficulty->findItem("Hard"));
        // Both options start on, so one click turns each off. OK stores false and Cancel leaves
        // true, which is the !accept expected below.
        clickCentreOf(boxOf(*dialog, PlayerDialog::HINTS_ID));
        clickCentreOf(boxOf(*dialog, PlayerDialog::ASK_ID));
        tap({accept ? &K::ENTER : &K::ESCAPE});
        ASSERT_TRUE(ended());
        EXPECT_EQ(player->getName(), accept ? "CLEO" : "Ann");
        EXPECT_EQ(&player->getThrowingStyle(),
                  accept ? &Vantor::ThrowingStyle::ARCADE : &Vantor::ThrowingStyle::REAL_MOUSE);
        EXPECT_EQ(&player->getDifficulty(),
                  accept ? &Vantor::Difficulty::HARD : &Vantor::Difficulty::EASY);
        EXPECT_EQ(player->getShowHints(), !accept);
        EXPECT_EQ(player->getAskForSettings(), !accept);
    }
    // The player was added once before the loop; accepting an edit must not add it a second time.
    EXPECT_EQ(settings().getPlayers().size(), 1u);
}

TEST_F(PlayerDialogTest, LongNamesAndNamesInAnyLanguageAreStoredAndSurviveTheFile) {
    // One name far longer than the field is wide, and one that mixes plain letters with bytes
    // above 0x7F.
    const std::string names[] = {
        std::string(1000, 'W'),
        "Zo\xC3\xA9 M\xC3\xBCller \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80"};
    for (const std::string& name : names) {
        PlayerDialog* dialog = show(new PlayerDialog(desktop));
        retype(*dialog, "");
        // Hands the name over one byte at a time, past the keyboard, because key taps give no such
        // bytes. A character of several bytes arrives in pieces, and the field must put them
        // together unchanged.
        for (char c : name)
            dialog->onCharacter(Quor::Interface::ModifierMask(), c);
        EXPECT_EQ(nameOf(*dialog).getCurrentText(), name);
        tap({&K::ENTER});
        ASSERT_TRUE(ended());
    }
    ASSERT_TRUE(settings().save());
    // A second manager starts without these players, so what it holds after loading comes from the
    // file and not from memory.
    SettingsManager again;
    ASSERT_TRUE(again.load());
    // Both players must be there before they are indexed; the loop then also checks that the file
    // keeps their order.
    ASSERT_EQ(again.getPlayers().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(again.getPlayers()[i].get()->getName(), names[i]) << i;
}

} // namespace
} // namespace QuorTest
