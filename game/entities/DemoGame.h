// The demonstration game: two players of its own, "Zozizo" and "Durirara", on random levels
// and game types. It only provides the 3-D scene behind the splash screens and the menus.
#pragma once
#include "game/entities/Game.h"

namespace Vantor::Entities {

class DemoGame : public Game {
public:
    static constexpr const char* FIRST_PLAYER = "Zozizo";
    static constexpr const char* SECOND_PLAYER = "Durirara";

    // Marked as a demonstration game: its levels get no in-game interface and no
    // description.
    DemoGame(Quor::Base::Application* application, uint32_t numPlayers);

    // A new player of the game's own, not one of the settings' players.
    Quor::Entities::EntityHandle<Player> createPlayer(uint32_t index) override;
    // Its players end with it: nothing else knows them.
    void kill() override;
};

} // namespace Vantor::Entities
