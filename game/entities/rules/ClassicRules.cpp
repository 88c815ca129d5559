/*
 * Scores each player independently from the counts of BasicRules, with three horseshoes each and
 * no cancellation.
 */
#include "game/entities/rules/ClassicRules.h"

#include "game/entities/records/ScoreRecord.h"

namespace Vantor::Entities {

ClassicRules::ClassicRules(RulesFactory* factory, Game* game,
                           const Quor::Filesystem::Path& levelFile)
    : BasicRules(factory, game, levelFile, 3, 0) {
    setPointsToWin(21);
}

void ClassicRules::scoreRound() {
    for (uint32_t p = 0; p < getNumPlayers(); ++p) {
        ScoreRecord* record = getScoreRecord(p);
        if (!record)
            continue;
        const Count count = countThrows(p);
        // One ringer and two shoes in the ring give 3 * 1 + 2 = 5. The tally must be complete
        // before closeRound adds it to the totals.
        record->getRoundTally().points += 3 * count.ringers + int32_t(count.inRing.size());
        record->closeRound();
    }
}

} // namespace Vantor::Entities
