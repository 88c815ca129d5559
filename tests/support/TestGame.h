// A game for tests: its players are new players named "Player 1", "Player 2", ... (made by
// start), and it starts random levels of play only when asked to; and rules that hold a
// level of play for tests that load levels themselves.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "game/config/Player.h"
#include "game/entities/Game.h"
#include "game/entities/rules/OfficialRules.h"
#include "game/entities/rules/RulesFactoryRegistry.h"

#include <string>

namespace QuorTest {

class TestGame : public Vantor::Entities::Game {
public:
    explicit TestGame(Quor::Base::Application* application, uint32_t players = 0,
                      bool startsLevels = true)
        : Game(application, players), startsLevels_(startsLevels) {}

    Quor::Entities::EntityHandle<Vantor::Entities::Player> createPlayer(uint32_t index) override {
        auto* player = new Vantor::Entities::Player;
        player->setName("Player " + std::to_string(index + 1));
        return player;
    }
    bool nextLevel() override { return startsLevels_ ? Game::nextLevel() : true; }

private:
    bool startsLevels_;
};

// Official rules of the game, not started: a container for a level the test loads.
inline Vantor::Entities::Rules* newRules(Vantor::Entities::Game* game) {
    return new Vantor::Entities::OfficialRules(&Vantor::RulesFactoryRegistry::getInstance().get(0),
                                               game, Quor::Filesystem::Path());
}

} // namespace QuorTest
