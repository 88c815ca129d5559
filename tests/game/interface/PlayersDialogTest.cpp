// The players dialog: the list and both drop-downs built from the settings' players with the
// default players chosen, Edit and Remove only with a selection, the lists rebuilt after a
// new, edited or removed player with the selections kept where their players remain, and the
// default players stored by "Done" (none for an empty drop-down) but not by ESCAPE.
#include "game/interface/PlayersDialog.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/config/Player.h"
#include "game/interface/PlayerDialog.h"

#include "tests/game/interface/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::DropDown;
using Quor::Interface::ListBox;
using Quor::Interface::ListControl;
using Vantor::Config::SettingsManager;
using Vantor::Entities::PersistentID;
using Vantor::Entities::Player;
using Vantor::Interface::PlayerDialog;
using Vantor::Interface::PlayersDialog;

// Drives the players dialog through simulated clicks and key taps, then compares what its controls
// show with what the settings hold. Each test first puts players and defaults into the shared
// settings and only then opens the dialog. The helpers flatten a list into one string, so that
// order, ids and selection are checked in a single comparison. Stored defaults are read after
// ended() confirms that the dialog has closed, since closing is what stores or drops them.
class PlayersDialogTest : public DialogFixture {
protected:
    // A known player of the name; its persistent id.
    static uint32_t addPlayer(const std::string& name) {
        // The raw pointer is read again after the hand-over, so this relies on the settings
        // keeping the player alive through the handle they were given.
        auto* player = new Player;
        player->setName(name);
        settings().addPlayer(PlayersDialog::PlayerHandle(player));
        return player->getPersistentID().getValue();
    }
    static uint32_t defaultOf(uint32_t slot) {
        return settings().getDefaultPlayerID(slot).getValue();
    }
    PlayersDialog* open() { return DialogFixture::open(new PlayersDialog(desktop)); }

    static ListBox& listOf(PlayersDialog& d) {
        return *dynamic_cast<ListBox*>(d.findControl(PlayersDialog::LIST_ID));
    }
    // Slot 0 is the first drop-down; any other number gives the second.
    static DropDown& slotOf(PlayersDialog& d, int slot) {
        return *dynamic_cast<DropDown*>(
            d.findControl(slot == 0 ? PlayersDialog::DEFAULT_1_ID : PlayersDialog::DEFAULT_2_ID));
    }
    // "name#id" for every item, and "*" after the selected one.
    static std::string itemsOf(const ListControl& list) {
        // With Ann (id 0) and Bo (id 1) and the second row selected this gives "Ann#0 Bo#1*".
        // Without a selection no index matches, so there is no star, and an empty list gives an
        // empty string.
        std::string text;
        for (int i = 0; i < list.getItemCount(); ++i) {
            text +=
                (i ? " " : "") + list.getItem(i).text + "#" + std::to_string(list.getItem(i).id);
            if (i == list.getSelectedIndex())
                text += "*";
        }
        return text;
    }
    // Edit and Remove must be enabled or disabled together, so every call also checks that they
    // agree before it reports the state of Edit.
    static bool editable(PlayersDialog& d) {
        const bool edit = d.findControl(PlayersDialog::EDIT_ID)->isEnabled();
        EXPECT_EQ(d.findControl(PlayersDialog::REMOVE_ID)->isEnabled(), edit);
        return edit;
    }
    // Clicks 20 to the right of the list's left edge and halfway down the row: with rows 20 high,
    // row 2 is hit 50 below the top. This holds only while the list is not scrolled. The row need
    // not exist, which lets a test click into an empty list.
    void clickRow(PlayersDialog& d, int row) {
        const TBoundingBox<2, int> b = listOf(d).getAbsoluteBounds();
        const int height = listOf(d).getRowHeight();
        click(b.min[0] + 20, b.min[1] + height * row + height / 2);
    }
    void clickButton(PlayersDialog& d, int id) { clickCentreOf(*d.findControl(id)); }
};

TEST_F(PlayersDialogTest, TheListAndBothSlotsShowThePlayersWithTheDefaultsChosen) {
    addPlayer("Ann");
    const uint32_t bo = addPlayer("Bo");
    addPlayer("Cy");
    settings().setDefaultPlayerID(0, PersistentID(bo));
    settings().setDefaultPlayerID(1, PersistentID(99)); // nobody's
    PlayersDialog* dialog = open();
    // The centre is (400, 300), so the place follows from an 800 x 600 desktop: (800 - 300) / 2 =
    // 250 and (600 - 310) / 2 = 145.
    EXPECT_EQ(dialog->getBounds(), rect(250, 145, 550, 455)); // 300 x 310, centred

    struct Row {
        int id;
        TBoundingBox<2, int> bounds;
        std::string text;
    };
    // Listed in the order in which the dialog holds its controls, with bounds relative to the
    // dialog. An id of 0 means that the id is not checked, and the text is compared for buttons
    // and static texts only.
    const Row rows[] = {
        {1, rect(205, 265, 285, 295), "Done"},
        {747, rect(15, 15, 190, 190), ""},
        {748, rect(205, 15, 285, 45), "New"},
        {749, rect(205, 60, 285, 90), "Edit"},
        {750, rect(205, 105, 285, 135), "Remove"},
        {0, rect(15, 205, 142, 225), "Default Player #1"},
        {751, rect(15, 240, 142, 260), ""},
        {0, rect(157, 205, 284, 225), "Default Player #2"},
        {752, rect(157, 240, 284, 260), ""},
    };
    const auto& controls = dialog->getControls();
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->getBounds(), rows[i].bounds);
        if (rows[i].id) {
            EXPECT_EQ(controls[i]->getId(), rows[i].id);
        }
        if (auto* b = dynamic_cast<Quor::Interface::TextButton*>(controls[i])) {
            EXPECT_EQ(b->getLabel(), rows[i].text);
        }
        if (auto* t = dynamic_cast<Quor::Interface::StaticText*>(controls[i])) {
            EXPECT_EQ(t->getCurrentText(), rows[i].text);
        }
    }
    // There is no Cancel button here, which is why leaving without storing is tested with ESCAPE.
    EXPECT_EQ(dialog->findControl(Quor::Interface::OkDialog::CANCEL_ID), nullptr);

    EXPECT_EQ(itemsOf(listOf(*dialog)), "Ann#0 Bo#1 Cy#2");
    EXPECT_EQ(itemsOf(slotOf(*dialog, 0)), "Ann#0 Bo#1* Cy#2");
    EXPECT_EQ(slotOf(*dialog, 0).getLabel()->getCurrentText(), "Bo");
    // The id 99 matches no player, so the second slot lists everybody but has no item chosen.
    EXPECT_EQ(itemsOf(slotOf(*dialog, 1)), "Ann#0 Bo#1 Cy#2");
    EXPECT_FALSE(editable(*dialog));

    clickRow(*dialog, 2);
    EXPECT_EQ(itemsOf(listOf(*dialog)), "Ann#0 Bo#1 Cy#2*");
    EXPECT_TRUE(editable(*dialog));
    EXPECT_EQ(dialog->getSelectedPlayer().get()->getName(), "Cy");
}

TEST_F(PlayersDialogTest, RemovingADefaultPlayerEmptiesItsSlotAndDoneStoresNone) {
    addPlayer("Ann");
    const uint32_t bo = addPlayer("Bo");
    const uint32_t cy = addPlayer("Cy");
    settings().setDefaultPlayerID(0, PersistentID(bo));
    settings().setDefaultPlayerID(1, PersistentID(cy));
    PlayersDialog* dialog = open();
    clickRow(*dialog, 1);
    // The handle is taken before the click because the removal also clears the dialog's selection;
    // held here, it can show that the player is gone.
    PlayersDialog::PlayerHandle removed = dialog->getSelectedPlayer();
    clickButton(*dialog, PlayersDialog::REMOVE_ID);

    EXPECT_EQ(removed.get(), nullptr) << "the removed player's entity is destroyed";
    EXPECT_FALSE(settings().getPlayerByID(PersistentID(bo)).get());
    // Cy keeps the id 2 although it now stands in row 1, so an item's id must not be taken for its
    // row.
    EXPECT_EQ(itemsOf(listOf(*dialog)), "Ann#0 Cy#2");
    EXPECT_EQ(itemsOf(slotOf(*dialog, 0)), "Ann#0 Cy#2");
    // The label is checked apart from the items: a missing star alone would not show that the old
    // name has left the drop-down's face.
    EXPECT_EQ(slotOf(*dialog, 0).getLabel()->getCurrentText(), "")
        << "an emptied slot no longer shows the removed player";
    // The choice follows the player and not the row: Cy was the third item and is now the second,
    // still chosen.
    EXPECT_EQ(itemsOf(slotOf(*dialog, 1)), "Ann#0 Cy#2*");
    EXPECT_FALSE(editable(*dialog));

    clickButton(*dialog, Quor::Interface::OkDialog::OK_ID);
    ASSERT_TRUE(ended());
    EXPECT_EQ(defaultOf(0), PersistentID::INVALID);
    EXPECT_EQ(defaultOf(1), cy);
}

TEST_F(PlayersDialogTest, ANewPlayerIsListedLastEverywhereAndACancelledOneNowhere) {
    const uint32_t ann = addPlayer("Ann");
    settings().setDefaultPlayerID(1, PersistentID(ann));
    PlayersDialog* dialog = open();
    clickRow(*dialog, 0);
    // Both rounds use the same open dialog, so anything the cancelled round left behind would
    // still be in the lists checked after the loop.
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        clickButton(*dialog, PlayersDialog::NEW_ID);
        auto* player = frontWindow<PlayerDialog>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->isNew());
        EXPECT_FALSE(dialog->isVisible());
        tap({accept ? &K::ENTER : &K::ESCAPE});
        EXPECT_EQ(frontWindow<PlayersDialog>(), dialog);
        EXPECT_TRUE(dialog->isVisible());
    }
    // Two rounds but one added item: the cancelled player was not kept. The accepted one was never
    // given a name and shows as "<unnamed>". Ann stays selected in the list and in the second
    // slot, while the first slot, which had no default, stays without a choice.
    EXPECT_EQ(itemsOf(listOf(*dialog)), "Ann#0* <unnamed>#1");
    EXPECT_EQ(itemsOf(slotOf(*dialog, 0)), "Ann#0 <unnamed>#1");
    EXPECT_EQ(itemsOf(slotOf(*dialog, 1)), "Ann#0* <unnamed>#1");
    EXPECT_TRUE(editable(*dialog));
    EXPECT_FALSE(ended());
}

TEST_F(PlayersDialogTest, AnEditedPlayerIsShownRenamedAndStaysSelected) {
    addPlayer("Ann");
    const uint32_t bo = addPlayer("Bo");
    settings().setDefaultPlayerID(0, PersistentID(bo));
    PlayersDialog* dialog = open();
    clickRow(*dialog, 1);
    clickButton(*dialog, PlayersDialog::EDIT_ID);
    auto* player = frontWindow<PlayerDialog>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isNew());
    EXPECT_EQ(player->getSlot(), -1);
    EXPECT_TRUE(player->isCancellable());
    // The sub-dialog works on the very player the settings hold, found here by its persistent id.
    EXPECT_EQ(player->getPlayer(), settings().getPlayerByID(PersistentID(bo)));
    auto* name =
        dynamic_cast<Quor::Interface::EditControl*>(player->findControl(PlayerDialog::NAME_ID));
    // The click gives the name field the keyboard. The two backspaces then erase both letters of
    // "Bo", SHIFT with Z types a capital, and ENTER accepts the dialog.
    clickCentreOf(*name);
    tap({&K::BACKSPACE});
    tap({&K::BACKSPACE});
    tap({&K::SHIFT, &K::Z});
    tap({&K::ENTER});

    EXPECT_EQ(itemsOf(listOf(*dialog)), "Ann#0 Z#1*");
    EXPECT_EQ(itemsOf(slotOf(*dialog, 0)), "Ann#0 Z#1*");
    EXPECT_EQ(slotOf(*dialog, 0).getLabel()->getCurrentText(), "Z");
    EXPECT_TRUE(editable(*dialog));
}

TEST_F(PlayersDialogTest, DoneStoresTheSlotsChosenAndEscapeKeepsTheOldOnes) {
    const uint32_t ann = addPlayer("Ann");
    const uint32_t bo = addPlayer("Bo");
    settings().setDefaultPlayerID(0, PersistentID(ann));
    settings().setDefaultPlayerID(1, PersistentID(bo));
    // ESCAPE has to come first: "Done" stores Ann in the second slot, after which the old value
    // expected from ESCAPE would no longer be Bo.
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "Done" : "ESCAPE");
        PlayersDialog* dialog = open();
        // The same player for both slots is allowed.
        slotOf(*dialog, 1).select(0);
        tap({done ? &K::ENTER : &K::ESCAPE});
        ASSERT_TRUE(ended());
        EXPECT_EQ(defaultOf(0), ann);
        EXPECT_EQ(defaultOf(1), done ? ann : bo);
    }
}

TEST_F(PlayersDialogTest, RemovingEveryPlayerLeavesEmptyListsAndNoDefaults) {
    settings().setDefaultPlayerID(0, PersistentID(addPlayer("Ann")));
    settings().setDefaultPlayerID(1, PersistentID(addPlayer("Bo")));
    PlayersDialog* dialog = open();
    // Row 0 is removed each time because the next player moves up into it. The loop ends only if
    // every removal shortens the list.
    while (listOf(*dialog).getItemCount() > 0) {
        clickRow(*dialog, 0);
        clickButton(*dialog, PlayersDialog::REMOVE_ID);
    }
    EXPECT_TRUE(settings().getPlayers().empty());
    // Counts are not negative, so a sum of 0 means that both drop-downs are empty.
    EXPECT_EQ(slotOf(*dialog, 0).getItemCount() + slotOf(*dialog, 1).getItemCount(), 0);
    // Nothing to edit or remove; clicking the empty list selects nothing.
    clickRow(*dialog, 0);
    EXPECT_FALSE(editable(*dialog));
    tap({&K::ENTER});
    ASSERT_TRUE(ended());
    EXPECT_EQ(defaultOf(0), PersistentID::INVALID);
    EXPECT_EQ(defaultOf(1), PersistentID::INVALID);
}

} // namespace
} // namespace QuorTest
