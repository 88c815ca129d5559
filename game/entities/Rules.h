// The rules of one level of play: the game's level in the engine's sense. They hold the
// camera the scene is drawn through, the sky, and the camera controller whose influences
// turn that camera; the scene level of the level file is one of their children.
#pragma once
#include "engine/entities/BasicLevel.h"
#include "engine/entities/CameraController.h"
#include "engine/entities/EntityHandle.h"

namespace Quor::Entities {
class Game;
}

namespace Vantor::Entities {

class Rules : public Quor::Entities::BasicLevel {
public:
    explicit Rules(Quor::Entities::Game* game);
    ~Rules() override;

    Quor::Entities::CameraController& getCameraController() { return cameraController_; }
    // The camera the level is drawn through (the one the level file placed, once set up).
    Quor::Entities::EntityHandle<Quor::Entities::Camera> getCameraHandle() const {
        return getCamera();
    }

private:
    Quor::Entities::CameraController cameraController_;
};

} // namespace Vantor::Entities
