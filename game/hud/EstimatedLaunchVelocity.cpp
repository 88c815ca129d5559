/*
 * Asks the rules for the current thrower at every call, so a change of thrower shows without any
 * notice to the watcher.
 */
#include "game/hud/EstimatedLaunchVelocity.h"

#include "game/config/Player.h"
#include "game/hud/Scoreboard.h"
#include "game/throws/Throw.h"

namespace Vantor::Interface {

float EstimatedLaunchVelocity::getValue() {
    const Entities::Player* thrower = rules_ ? rules_->getCurrentThrowerHandle().get() : nullptr;
    return thrower ? thrower->getThrow()->getLaunchSpeed() : 0.0f;
}

} // namespace Vantor::Interface
