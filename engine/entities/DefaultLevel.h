// A level that keeps its children as a default actor parent does.
#pragma once
#include "engine/entities/DefaultActorParent.h"
#include "engine/entities/Level.h"

namespace Quor::Entities {

class DefaultLevel : public Level, public DefaultActorParent {
public:
    // The game is not owned.
    explicit DefaultLevel(Game* game) : game_(game) {}

    Game* getGame() const override { return game_; }

private:
    Game* game_;
};

} // namespace Quor::Entities
