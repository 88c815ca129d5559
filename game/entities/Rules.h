// The rules of one level of play: the game's level in the engine's sense. They hold the
// camera the scene is drawn through, the sky, and the camera controller whose influences
// turn that camera; the scene level of the level file is one of their children.
#pragma once
#include "engine/entities/BasicLevel.h"
#include "engine/entities/CameraController.h"
#include "engine/entities/EntityHandle.h"

#include <vector>

namespace Quor::Entities {
class Game;
}

namespace Vantor::Entities {

class Horseshoe;
class Stake;

class Rules : public Quor::Entities::BasicLevel {
public:
    explicit Rules(Quor::Entities::Game* game);
    ~Rules() override;

    Quor::Entities::CameraController& getCameraController() { return cameraController_; }
    // The camera the level is drawn through (the one the level file placed, once set up).
    Quor::Entities::EntityHandle<Quor::Entities::Camera> getCameraHandle() const {
        return getCamera();
    }

    // The horseshoes of a round, one per throw in throw order; the physics moves them and
    // the level draws their shadows.
    std::vector<Quor::Entities::EntityHandle<Horseshoe>>& getHorseshoes() { return horseshoes_; }
    // The stakes of the level; the first is the one horseshoes collide with.
    std::vector<Quor::Entities::EntityHandle<Stake>>& getStakes() { return stakes_; }

private:
    Quor::Entities::CameraController cameraController_;
    std::vector<Quor::Entities::EntityHandle<Horseshoe>> horseshoes_;
    std::vector<Quor::Entities::EntityHandle<Stake>> stakes_;
};

} // namespace Vantor::Entities
