/*
 * Makes its own players when the game starts and destroys them in kill, before the base class ends
 * the game itself.
 */
#include "game/entities/DemoGame.h"

#include "game/config/Player.h"

namespace Vantor::Entities {

DemoGame::DemoGame(Quor::Base::Application* application, uint32_t numPlayers)
    : Game(application, numPlayers) {
    setDemo(true);
}

Quor::Entities::EntityHandle<Player> DemoGame::createPlayer(uint32_t index) {
    auto* player = new Player;
    // Slot 0 gets the first name, any other slot the second.
    player->setName(index == 0 ? FIRST_PLAYER : SECOND_PLAYER);
    return player;
}

void DemoGame::kill() {
    for (uint32_t i = 0; i < getNumPlayers(); ++i) {
        Quor::Entities::EntityHandle<Player> player = getPlayer(i);
        player.destroy();
    }
    Game::kill();
}

} // namespace Vantor::Entities
