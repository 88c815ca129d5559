// A player's score on one level of play: the totals of the level, the tally of the round
// in progress and the player's scoring rings, which the rules make at the stakes.
#pragma once
#include "engine/entities/EntityHandle.h"

#include <cstdint>
#include <vector>

namespace Vantor::Entities {

class Player;
class PlayerRecord;
class ScoringRing;

struct ScoreTally {
    int32_t points = 0;
    int32_t thrown = 0; // horseshoes

    ScoreTally& operator+=(const ScoreTally& other) {
        points += other.points;
        thrown += other.thrown;
        return *this;
    }
};

class ScoreRecord {
public:
    // The record's player: that of the player record it was added to; none before.
    Quor::Entities::EntityHandle<Player> getPlayerHandle() const;
    PlayerRecord* getOwner() const { return owner_; }
    void setOwner(PlayerRecord* owner) { owner_ = owner; }

    ScoreTally& getTotals() { return totals_; }
    const ScoreTally& getTotals() const { return totals_; }
    ScoreTally& getRoundTally() { return round_; }
    const ScoreTally& getRoundTally() const { return round_; }

    // Adds the round to the totals; the round's tally stays as it was.
    void closeRound() { totals_ += round_; }
    void clearRound() { round_ = ScoreTally(); }

    // The rings per stake, in the order the stakes were found.
    std::vector<Quor::Entities::EntityHandle<ScoringRing>>& getRings() { return rings_; }
    const std::vector<Quor::Entities::EntityHandle<ScoringRing>>& getRings() const {
        return rings_;
    }
    // Shows or hides every ring that is still there.
    void setRingsVisible(bool visible);

private:
    PlayerRecord* owner_ = nullptr;
    ScoreTally totals_;
    ScoreTally round_;
    std::vector<Quor::Entities::EntityHandle<ScoringRing>> rings_;
};

} // namespace Vantor::Entities
