/*
 * Waits while the camera moves, then hands over to the score check, at once when there are no
 * rules or no camera.
 */
#include "game/entities/states/PreparingScoreCheckState.h"

#include "engine/entities/Camera.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/ScoreCheckState.h"

namespace Vantor::Entities {

State* PreparingScoreCheckState::onUpdate(Level& level, Rules* rules) {
    const Quor::Entities::Camera* camera = rules ? rules->getCameraHandle().get() : nullptr;
    if (camera && camera->isMoving())
        return this;
    return new ScoreCheckState(&level);
}

} // namespace Vantor::Entities
