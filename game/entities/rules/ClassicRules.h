// Classic horseshoes: three horseshoes a player, the first to 21 points wins; every player
// scores his own horseshoes, 3 for a ringer and 1 for a shoe in his ring.
#pragma once
#include "game/entities/rules/BasicRules.h"

namespace Vantor::Entities {

class ClassicRules : public BasicRules {
public:
    ClassicRules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile);

    // No result text, no cue.
    void scoreRound() override;
};

} // namespace Vantor::Entities
