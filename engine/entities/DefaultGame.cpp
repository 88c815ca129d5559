/*
 * Keeps the level as an id and resolves it at each draw; setting null stores the invalid id, which
 * draws nothing.
 */
#include "engine/entities/DefaultGame.h"

#include "engine/entities/Level.h"

namespace Quor::Entities {

Level* DefaultGame::getLevel() const { return level_.get(); }

void DefaultGame::renderLevel() {
    if (Level* level = getLevel())
        level->render();
}

void DefaultGame::setLevel(Level* level) {
    EntityHandle<Level> handle(level);
    if (handle != level_)
        level_ = handle;
}

} // namespace Quor::Entities
