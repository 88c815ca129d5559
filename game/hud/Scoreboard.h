// What the in-game texts and the end-of-round table read of the rules they show: the
// players, the counts of their score records, the current thrower and the announcements. The rules
// make the texts and so stand above them; the texts reach the rules only through this.
#pragma once
#include "engine/entities/EntityHandle.h"

#include <cstdint>
#include <string>

namespace Vantor::Entities {
class Player;
}

namespace Vantor::Interface {

class Scoreboard {
public:
    virtual uint32_t getNumPlayers() const = 0;
    // Of the player's current record: the horseshoes he threw this round and his points in
    // the match; 0 when he has no record.
    virtual int32_t getThrownThisRound(uint32_t player) const = 0;
    virtual int32_t getTotalPoints(uint32_t player) const = 0;
    virtual Quor::Entities::EntityHandle<Entities::Player>
    getPlayerHandle(uint32_t player) const = 0;
    // None when no throw is current.
    virtual Quor::Entities::EntityHandle<Entities::Player> getCurrentThrowerHandle() const = 0;
    // "<name> score this round: <points>".
    virtual void getScoreMessage(uint32_t player, std::string& out) const = 0;
    // The announcement of the last scored round.
    virtual const std::string& getResultText() const = 0;

protected:
    ~Scoreboard() = default;
};

// The seconds left in the current turn of a game against the clock.
class TurnTimer {
public:
    virtual float getTimeRemaining() const = 0;

protected:
    ~TurnTimer() = default;
};

} // namespace Vantor::Interface
