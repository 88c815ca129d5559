// Every player profile the game's settings keep, in a list with "New", "Edit" and "Remove",
// and the two default players (slots 0 and 1, "Default Player #1" and "#2") in two
// drop-downs. New and Edit open the player dialog as the sub-dialog; Remove drops the
// selected player at once, without asking, and destroys its entity. The lists are rebuilt
// after each change, keeping the selections whose players remain.
//
// "Done" (or ENTER) stores the drop-downs' players as the default players, none for an
// empty one; ESCAPE keeps the old default players. New, edited and removed players stand
// whatever way the dialog closes. The settings dialog's "Player Setup" opens it.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "engine/interface/OkDialog.h"

namespace Vantor::Entities {
class Player;
}

namespace Vantor::Interface {

class PlayersDialog : public Quor::Interface::OkDialog {
public:
    using PlayerHandle = Quor::Entities::EntityHandle<Entities::Player>;

    enum : int {
        LIST_ID = 747,
        NEW_ID = 748,
        EDIT_ID = 749,
        REMOVE_ID = 750,
        DEFAULT_1_ID = 751,
        DEFAULT_2_ID = 752
    };
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 310;

    explicit PlayersDialog(Quor::Interface::Desktop* desktop);

    // The buttons' commands, the list's selection and the end of a player dialog; the rest
    // is the OK dialog's.
    void notify(Quor::Std::Subject* subject, int event) override;
    // The window's own ending, then, when accepted, the default players.
    void notifyDeleted() override;

    // The list and both drop-downs anew from the settings' players.
    void refreshLists();
    // "Edit" and "Remove" are enabled exactly while a player is selected in the list.
    void updateButtons();
    // The player selected in the list; the invalid handle when none.
    PlayerHandle getSelectedPlayer() const;
};

} // namespace Vantor::Interface
