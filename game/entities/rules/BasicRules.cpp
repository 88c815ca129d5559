/*
 * Sorts one player's horseshoes into ringers and shoes in the ring, and leaves the points to the
 * derived rules.
 */
#include "game/entities/rules/BasicRules.h"

#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"

namespace Vantor::Entities {

BasicRules::Count BasicRules::countThrows(uint32_t player) const {
    Count count;
    const Stake* stake = getStakes().empty() ? nullptr : getStakes()[0].get();
    const ScoreRecord* record = getScoreRecord(player);
    const ScoringRing* ring =
        record && !record->getRings().empty() ? record->getRings()[0].get() : nullptr;
    // A negative index means there is nothing to count, and must be caught before the casts to
    // unsigned below.
    const int32_t first = getFirstThrowOf(player);
    if (!stake || first < 0)
        return count;
    const float radius = ring ? ring->getRadius() : 0.0f;
    for (uint32_t i = uint32_t(first); i < uint32_t(first) + getHorseshoesPerPlayer(); ++i) {
        const Horseshoe* horseshoe = i < getHorseshoeCount() ? getHorseshoe(i) : nullptr;
        if (!horseshoe)
            continue;
        // The bound goes in as the squared radius and comes back as the shoe's measured squared
        // distance, so each shoe needs a fresh one.
        float bound = radius * radius;
        if (isRinger(*stake, *horseshoe))
            ++count.ringers;
        else if (isNearStake(*stake, *horseshoe, bound))
            count.inRing.push_back(bound);
    }
    return count;
}

} // namespace Vantor::Entities
