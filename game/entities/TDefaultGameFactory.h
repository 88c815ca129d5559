// A factory of the game class made with the application and the number of players alone:
// for CustomGame (the menus' random games), every scenery and game type, both cycling.
#pragma once
#include "game/entities/GameFactory.h"

namespace Vantor::Base {

template <class GameClass>
class TDefaultGameFactory : public GameFactory {
public:
    explicit TDefaultGameFactory(uint32_t numPlayers) : GameFactory(numPlayers) {}

    Entities::Game* create(Quor::Base::Application* application) override {
        return new GameClass(application, getNumPlayers());
    }
};

} // namespace Vantor::Base
