/*
 * Sends the camera and the horseshoes home on entry, then holds the machine until both have
 * arrived, when the watching state takes over.
 */
#include "game/entities/states/RetrievingHorseshoesState.h"

#include "engine/entities/Camera.h"
#include "game/entities/level/Level.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/WatchingHorseshoesState.h"

namespace Vantor::Entities {

void RetrievingHorseshoesState::onEnter(Level& level, Rules* rules) {
    if (rules)
        if (Quor::Entities::Camera* camera = rules->getCameraHandle().get())
            camera->moveTo(Quor::Vector3f(), level.getCameraRestRotation(), MOVE_SECONDS);
    level.retrieveHorseshoes();
}

State* RetrievingHorseshoesState::onUpdate(Level& level, Rules* rules) {
    // Without rules this state stays, since the horseshoes it must wait for are listed there.
    if (!rules)
        return this;
    const Quor::Entities::Camera* camera = rules->getCameraHandle().get();
    // A missing camera holds nothing up, but a horseshoe still in motion does, even when the
    // camera is already home.
    if ((camera && camera->isMoving()) || !level.hasNoHorseshoesInMotion())
        return this;
    // The horseshoes' way home is a move of their own, not motion the physics follows.
    for (const auto& handle : rules->getHorseshoes())
        if (const Horseshoe* horseshoe = handle.get())
            if (horseshoe->isMoving())
                return this;
    return new WatchingHorseshoesState(&level);
}

} // namespace Vantor::Entities
