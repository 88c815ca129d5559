// The game's camera: an engine camera of its own class, so that a level recognises the
// camera its file placed among the other actors.
#pragma once
#include "engine/entities/Camera.h"

namespace Vantor::Entities {

class Camera : public Quor::Entities::Camera {
public:
    Camera() = default;
    ~Camera() override = default;
};

} // namespace Vantor::Entities
