/*
 * Shows the settings' players in three lists and turns button presses into changes of those
 * settings. The settings manager holds the real data: each change is made there first, and
 * refreshLists then rebuilds the lists from it. Items carry persistent ids, which tie a selection
 * to its player across rebuilds. notify handles the buttons and the end of a player dialog, while
 * the default players wait in the drop-downs until notifyDeleted stores them.
 */
#include "game/interface/PlayersDialog.h"

#include "engine/interface/DropDown.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "game/interface/PlayerDialog.h"
#include "game/interface/Subdialog.h"
#include "gamekit/interface/DialogLayout.h"

namespace Vantor::Interface {

using Entities::PersistentID;
using Quor::rect;
using Quor::Vector2i;
using Quor::Interface::DropDown;
using Quor::Interface::ListBox;
using Quor::Interface::ListControl;

namespace {

// A list item's id is its player's persistent id; none (-1) is the invalid id either way.
int itemIdOf(PersistentID id) { return static_cast<int>(id.getValue()); }
// The casts lose no bits: an item id of -1 becomes 4294967295 here, and itemIdOf turns that back
// into -1.
PersistentID persistentIdOf(int itemId) { return PersistentID(static_cast<uint32_t>(itemId)); }

// Takes the common base class, so it serves the list box and the drop-downs alike.
int selectedIdOf(const ListControl& list) {
    const ListControl::Item* item = list.getSelectedItem();
    return item ? item->id : -1;
}

Config::SettingsManager& settings() { return Config::SettingsManager::getInstance(); }

} // namespace

PlayersDialog::PlayersDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop) {
    addOkButton(Vector2i(205, 265))->setLabel("Done");

    // The dialog observes the list as it does every control it holds.
    auto* list = new ListBox(desktop);
    list->setId(LIST_ID);
    list->setBounds(rect(15, 15, 190, 190));
    addControl(list);

    addButton(Vector2i(205, 15), "New", NEW_ID);
    addButton(Vector2i(205, 60), "Edit", EDIT_ID)->disable();
    addButton(Vector2i(205, 105), "Remove", REMOVE_ID)->disable();

    // The columns start at 15 and 157: the first ends at 15 + 127 = 142, which leaves a gap of 15
    // before the second.
    auto column = [&](const char* label, int id, int left) {
        auto* text = new Quor::Interface::StaticText(desktop, label);
        text->setBounds(rect(left, 205, left + 127, 225));
        addControl(text);
        auto* players = new DropDown(desktop);
        players->setId(id);
        players->setBounds(rect(left, 240, left + 127, 260));
        addControl(players);
    };
    column("Default Player #1", DEFAULT_1_ID, 15);
    column("Default Player #2", DEFAULT_2_ID, 157);

    // The lists need their items before a default player can be looked up in them. No selection
    // exists yet for refreshLists to keep, so the stored defaults are selected right after it.
    refreshLists();
    const int slotIds[] = {DEFAULT_1_ID, DEFAULT_2_ID};
    for (uint32_t slot = 0; slot < 2; ++slot)
        if (auto* players = dynamic_cast<DropDown*>(findControl(slotIds[slot])))
            players->select(players->findItemById(itemIdOf(settings().getDefaultPlayerID(slot))));

    setBounds(rect(0, 0, WIDTH, HEIGHT));
}

void PlayersDialog::refreshLists() {
    auto* list = dynamic_cast<ListBox*>(findControl(LIST_ID));
    auto* first = dynamic_cast<DropDown*>(findControl(DEFAULT_1_ID));
    auto* second = dynamic_cast<DropDown*>(findControl(DEFAULT_2_ID));
    ListControl* lists[] = {list, first, second};
    // Selections are remembered by id because indexes shift. With the ids 4, 7 and 9 and the last
    // one selected, removing 7 moves 9 from index 2 to index 1, and the id still finds it. They
    // must be read before clear drops the items.
    int remembered[3];
    for (int i = 0; i < 3; ++i) {
        remembered[i] = lists[i] ? selectedIdOf(*lists[i]) : -1;
        if (lists[i])
            lists[i]->clear();
    }
    for (const PlayerHandle& handle : settings().getPlayers()) {
        const Entities::Player* player = handle.get();
        if (!player)
            continue;
        const int id = itemIdOf(player->getPersistentID());
        for (int i = 0; i < 3; ++i) {
            if (!lists[i])
                continue;
            // The name is read afresh from the player, so a renamed player shows its new name and
            // still matches by id.
            const int index = lists[i]->addItem(ListControl::Item(player->getName(), id));
            if (id == remembered[i])
                lists[i]->select(index);
        }
    }
    // A drop-down keeps showing its last choice until it selects again: one whose player
    // is gone must show that it holds none.
    for (DropDown* players : {first, second})
        if (players && !players->getSelectedItem() && players->getLabel())
            players->getLabel()->setText(std::string());
    // The rebuild may have dropped the list's selection, as it does after a removal, so the
    // buttons have to be set again.
    updateButtons();
}

void PlayersDialog::updateButtons() {
    auto* list = dynamic_cast<ListBox*>(findControl(LIST_ID));
    const bool selected = list && list->getSelectedItem();
    for (int id : {EDIT_ID, REMOVE_ID})
        if (Quor::Interface::Control* button = findControl(id))
            button->setEnabled(selected);
}

PlayersDialog::PlayerHandle PlayersDialog::getSelectedPlayer() const {
    auto* list = dynamic_cast<ListBox*>(findControl(LIST_ID));
    const ListControl::Item* item = list ? list->getSelectedItem() : nullptr;
    return item ? settings().getPlayerByID(persistentIdOf(item->id)) : PlayerHandle();
}

void PlayersDialog::notify(Quor::Std::Subject* subject, int event) {
    if (event == Quor::Std::Subject::EVENT_CHANGED) {
        auto* control = dynamic_cast<Quor::Interface::Control*>(subject);
        // Ids alone don't tell the controls apart: the player dialog numbers its own from 747 too,
        // so 748 is "New" here and the style list there. A control that this dialog doesn't hold
        // counts as 0 and matches no case.
        switch (control && containsControl(control) ? control->getId() : 0) {
        case NEW_ID:
            openSubdialog(*this, new PlayerDialog(getDesktop()));
            return;
        case EDIT_ID:
            // Slot -1 leaves the dialog untinted and lets it be cancelled.
            openSubdialog(*this, new PlayerDialog(getDesktop(), getSelectedPlayer(), -1));
            return;
        case REMOVE_ID: {
            // The handle is fetched while the list still has its selection. The settings let go of
            // the player before its entity is destroyed, and the rebuild comes last so that it no
            // longer meets either.
            PlayerHandle player = getSelectedPlayer();
            settings().removePlayer(player);
            player.destroy();
            refreshLists();
            return;
        }
        case LIST_ID:
            // A change of selection also goes on to the base class, unlike the button commands
            // above, which return.
            updateButtons();
            break;
        default:
            break;
        }
    } else if (event == Quor::Std::Subject::EVENT_DELETED && dynamic_cast<PlayerDialog*>(subject)) {
        // By now the player dialog has already applied its values and added a new player, so the
        // rebuild shows them. The event still goes on to the base class.
        refreshLists();
    }
    OkDialog::notify(subject, event);
}

void PlayersDialog::notifyDeleted() {
    OkDialog::notifyDeleted();
    if (!isAccepted())
        return;
    const int slotIds[] = {DEFAULT_1_ID, DEFAULT_2_ID};
    // An empty drop-down yields -1, the invalid id, and so clears its slot. This is also how the
    // default goes when its player was removed.
    for (uint32_t slot = 0; slot < 2; ++slot)
        if (auto* players = dynamic_cast<DropDown*>(findControl(slotIds[slot])))
            settings().setDefaultPlayerID(slot, persistentIdOf(selectedIdOf(*players)));
}

} // namespace Vantor::Interface
