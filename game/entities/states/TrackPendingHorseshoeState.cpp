/*
 * Entering the state adds a look-at influence on the current throw's horseshoe to the rules'
 * camera controller, and leaving it removes that influence by the id kept between the two calls.
 */
#include "game/entities/states/TrackPendingHorseshoeState.h"

#include "engine/entities/LookAt.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"

namespace Vantor::Entities {

void TrackPendingHorseshoeState::onEnter(Level&, Rules* rules) {
    // Throws count from 0: with 4 horseshoes, throw 4 has none to look at, so nothing is added and
    // the id stays -1.
    if (!rules || rules->getCurrentThrow() >= rules->getHorseshoeCount())
        return;
    influenceId_ = rules->getCameraController().addInfluence(new Quor::Entities::ActorLookAt(
        Quor::Entities::EntityHandle<Quor::Entities::Actor>(rules->getThrowHorseshoeHandle())));
}

void TrackPendingHorseshoeState::onExit(Level&, Rules* rules) {
    if (rules)
        rules->getCameraController().removeInfluence(influenceId_);
    influenceId_ = -1;
}

} // namespace Vantor::Entities
