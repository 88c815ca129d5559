// Official horseshoes: two horseshoes a player, the first to 13 points wins, every ring of
// one fixed radius. Two players' rounds are scored against each other: ringers and the
// nearest shoes cancel, only one player scores, and the outcome is announced with a text
// and a cue.
#pragma once
#include "game/entities/rules/BasicRules.h"

namespace Vantor::Entities {

class OfficialRules : public BasicRules {
public:
    // The radius of every official ring.
    static constexpr float RING_RADIUS = 0.30456853f;

    OfficialRules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile);

    void scoreRound() override;
    float getDifficultyFactor(uint32_t player, uint32_t ring,
                              const Difficulty& difficulty) const override;

private:
    // One player's round by the table of a player alone.
    void scoreAlone(uint32_t player, const Count& count);
    // Both players' round against each other.
    void scoreAgainst(const Count& first, const Count& second);
    // Adds the points to the player, then announces the outcome.
    void award(int32_t player, int32_t points, uint32_t outcome);
};

} // namespace Vantor::Entities
