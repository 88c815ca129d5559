// The custom game's choices: the scenery (one level file, or "[Random Scenery]"), the game
// type (one rule set, or "[Random Game]"), whether each changes from one match to the next,
// and one or two players. It opens with the choices stored in the game's settings; OK
// stores the new ones there and starts the custom game, Cancel (or ESCAPE) changes nothing.
// The main menu's "Choose Game" opens it, and goes once it is accepted.
#pragma once
#include "engine/interface/OkDialog.h"

#include <memory>

namespace Vantor::Base {
class CustomGameFactory;
}
namespace Vantor::Config {
class CustomGameSettings;
}

namespace Vantor::Interface {

class CustomGameDialog : public Quor::Interface::OkDialog {
public:
    enum : int {
        SCENERY_ID = 1324,
        CYCLE_SCENERY_ID = 1325,
        GAME_ID = 1326,
        CYCLE_GAME_ID = 1327,
        ONE_PLAYER_ID = 1328
    };
    static constexpr int WIDTH = 225;
    static constexpr int HEIGHT = 300;

    explicit CustomGameDialog(Quor::Interface::Desktop* desktop);

    // The window's own ending, then, when accepted, the choices stored and the game started.
    void notifyDeleted() override;

    // What the controls say now. A drop-down without a selection (a stored scenery or game
    // that no longer exists, not chosen again) counts as its first item, the random one.
    Config::CustomGameSettings getChoices() const;
    // The game of the choices: the scenery "Levels/<name>.xml" (for "[Random Scenery]" a file
    // that does not exist, so every scenery), the game type's index in the registry (-1 for
    // "[Random Game]", every type), the cycling and the number of players.
    static std::unique_ptr<Base::CustomGameFactory>
    createGameFactory(const Config::CustomGameSettings& choices);
};

} // namespace Vantor::Interface
