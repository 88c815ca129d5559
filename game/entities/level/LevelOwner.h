// The level of play that a level belongs to, as the level sees it: the engine's level (its
// camera, sky and game) with the round's horseshoes, the stakes and the camera controller.
// The rules are that level of play; they are made above the level, so it reaches them only
// through this.
#pragma once
#include "engine/entities/BasicLevel.h"
#include "engine/entities/CameraController.h"
#include "engine/entities/EntityHandle.h"

#include <vector>

namespace Vantor::Entities {

class Horseshoe;
class Stake;

class LevelOwner : public Quor::Entities::BasicLevel {
public:
    explicit LevelOwner(Quor::Entities::Game* game) : BasicLevel(game) {}

    // Every horseshoe of the round, in throw order.
    virtual const std::vector<Quor::Entities::EntityHandle<Horseshoe>>& getHorseshoes() const = 0;
    // The stakes the level's actors hold, the first one the one the physics tests against.
    virtual const std::vector<Quor::Entities::EntityHandle<Stake>>& getStakes() const = 0;
    virtual Quor::Entities::CameraController& getCameraController() = 0;
};

} // namespace Vantor::Entities
