// A level: the actor parent that holds what a game shows, knowing the game it belongs to.
#pragma once
#include "engine/entities/AbstractEntity.h"
#include "engine/entities/Parent.h"
#include "engine/entities/SimpleActorParent.h"

namespace Quor::Entities {

class Game;

class Level : public virtual AbstractEntity,
              public virtual Parent,
              public virtual SimpleActorParent {
public:
    virtual Game* getGame() const = 0;
};

} // namespace Quor::Entities
