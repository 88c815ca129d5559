// Edits one player profile: its name, throwing style and difficulty, and whether it shows
// hints and asks for its settings before each game.
//
// PlayerDialog(desktop) makes a new player ("<unnamed>"): OK adds it to the game's settings
// manager (which gives it its persistent id), Cancel destroys it. PlayerDialog(desktop,
// player, slot) edits a live player (a handle that names none makes a new one as above);
// opened for a default-player slot (0 or 1) it is tinted red or blue and can't be cancelled.
// The application's default-player state opens it before a match; the players dialog opens
// it to make or edit a player. The caller adds it to its parent window.
//
// Everything takes effect when the dialog is destroyed, before its observers hear of its
// end: they find the player already changed. "Motion Controller" is offered only when a
// motion controller exists; a player whose stored style is missing from the list keeps it.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "engine/interface/OkDialog.h"

namespace Vantor::Entities {
class Player;
}

namespace Vantor::Interface {

class PlayerDialog : public Quor::Interface::OkDialog {
public:
    using PlayerHandle = Quor::Entities::EntityHandle<Entities::Player>;

    enum : int { NAME_ID = 747, STYLE_ID = 748, DIFFICULTY_ID = 749, HINTS_ID = 750, ASK_ID = 751 };
    static constexpr int WIDTH = 250;
    static constexpr int HEIGHT = 220;

    // A new player, no slot.
    explicit PlayerDialog(Quor::Interface::Desktop* desktop);
    // The player (a new one when the handle names no live player), for the slot or -1.
    PlayerDialog(Quor::Interface::Desktop* desktop, PlayerHandle player, int slot);

    // The player edited (also the one the dialog made).
    PlayerHandle getPlayer() const { return player_; }
    bool isNew() const { return isNew_; }
    int getSlot() const { return slot_; }

    // Builds the controls from the player; both constructors call it last.
    void createControls(bool cancellable);
    // The controls' values into the player.
    void applyToPlayer();
    // Accepted: the values go to the player, and a new player to the settings manager. Not
    // accepted: a new player is destroyed. Then the window's own ending.
    void notifyDeleted() override;

private:
    bool isNew_;
    PlayerHandle player_;
    int slot_;
};

} // namespace Vantor::Interface
