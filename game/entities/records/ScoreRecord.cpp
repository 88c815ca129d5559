/*
 * Finds the score's player through the owning player record, and switches the rings' visibility
 * through their handles.
 */
#include "game/entities/records/ScoreRecord.h"

#include "game/config/Player.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/records/PlayerRecord.h"

namespace Vantor::Entities {

Quor::Entities::EntityHandle<Player> ScoreRecord::getPlayerHandle() const {
    return owner_ ? owner_->getPlayer() : Quor::Entities::EntityHandle<Player>();
}

void ScoreRecord::setRingsVisible(bool visible) {
    // A handle that gives null is passed over.
    for (const auto& ring : rings_)
        if (ScoringRing* r = ring.get())
            r->setVisible(visible);
}

} // namespace Vantor::Entities
