/*
 * Starts the horseshoe's move to the hand on entry, then checks each frame whether it has arrived
 * before handing over to the throw.
 */
#include "game/entities/states/PreparingThrowState.h"

#include "game/config/Player.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/ThrowingState.h"
#include "game/throws/Throw.h"
#include "gamekit/interface/PowerMeter.h"

namespace Vantor::Entities {

void PreparingThrowState::onEnter(Level& level, Rules* rules) {
    TrackPendingHorseshoeState::onEnter(level, rules);
    if (!rules)
        return;
    // A thrower who has left the match has no hand: his horseshoe stays where it waits.
    Player* thrower = rules->getCurrentThrower();
    Horseshoe* horseshoe = rules->getCurrentHorseshoeHandle().get();
    if (thrower && horseshoe) {
        Throw& style = *thrower->getThrow();
        horseshoe->moveTo(style.getPosition(), style.getRotation(), MOVE_SECONDS);
    }
    if (QuorGK::Interface::PowerMeter* meter = rules->getPowerMeter()) {
        meter->show();
        // The marker stays hidden until ThrowingState sets it to the speed of the new launch.
        meter->setMarkerVisible(false);
    }
}

// Without rules or a horseshoe there is no move to wait for, so the throw state follows at once;
// it then stays put itself while it finds no horseshoe.
State* PreparingThrowState::onUpdate(Level& level, Rules* rules) {
    const Horseshoe* horseshoe = rules ? rules->getCurrentHorseshoeHandle().get() : nullptr;
    if (horseshoe && horseshoe->isMoving())
        return this;
    return new ThrowingState(&level);
}

} // namespace Vantor::Entities
