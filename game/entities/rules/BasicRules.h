// The rule sets that score each player's horseshoes by ringers and shoes in one ring per
// stake: the classic and the official rules.
#pragma once
#include "game/entities/rules/Rules.h"

#include <vector>

namespace Vantor::Entities {

class BasicRules : public Rules {
public:
    BasicRules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile,
               uint32_t horseshoesPerPlayer, uint32_t cancellationScoring)
        : Rules(factory, game, levelFile, horseshoesPerPlayer, 1, cancellationScoring) {}

protected:
    // One player's horseshoes of the round against the first stake: each is a ringer, else
    // a shoe in the player's ring (its measured squared distance kept, in throw order),
    // else a miss.
    struct Count {
        int32_t ringers = 0;
        std::vector<float> inRing;
    };
    Count countThrows(uint32_t player) const;
};

} // namespace Vantor::Entities
