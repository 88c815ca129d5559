/*
 * Steps the application's own clock first, so it advances even while no game is set.
 */
#include "engine/base/Application.h"

#include "engine/entities/Game.h"

namespace Quor::Base {

void Application::advanceTime(float seconds) {
    clock_.advance(seconds);
    if (Entities::Game* game = getGame())
        game->advanceTime(seconds);
}

} // namespace Quor::Base
