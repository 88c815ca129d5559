// Makes the game that the application starts: the holder (the application's game start)
// keeps the factory, and the game made belongs to the caller.
#pragma once
#include <cstdint>

namespace Quor::Base {
class Application;
}

namespace Vantor::Entities {
class Game;
}

namespace Vantor::Base {

class GameFactory {
public:
    explicit GameFactory(uint32_t numPlayers) : numPlayers_(numPlayers) {}
    virtual ~GameFactory() = default;

    // A new game for that many players on the application.
    virtual Entities::Game* create(Quor::Base::Application* application) = 0;

    uint32_t getNumPlayers() const { return numPlayers_; }

private:
    uint32_t numPlayers_;
};

} // namespace Vantor::Base
