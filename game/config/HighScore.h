// One result of a finished game in the hall of fame.
#pragma once
#include "game/config/PersistentID.h"

#include <cstdint>
#include <string>

namespace Vantor::Entities {
class Player;
}

namespace Vantor::Config {

class HighScore {
public:
    // The player's id and name as they are now.
    HighScore(const Entities::Player& player, int32_t score, uint32_t numThrown,
              const std::string& levelName, uint32_t time);
    HighScore(Entities::PersistentID playerID, const std::string& playerName, int32_t score,
              uint32_t numThrown, const std::string& levelName, uint32_t time);

    Entities::PersistentID getPlayerID() const { return playerID_; }
    const std::string& getPlayerName() const { return playerName_; }
    int32_t getScore() const { return score_; }
    uint32_t getNumThrown() const { return numThrown_; }
    const std::string& getLevelName() const { return levelName_; }
    // The millisecond clock when the record was made; it only breaks ties.
    uint32_t getTime() const { return time_; }

    bool operator==(const HighScore& other) const;
    bool operator!=(const HighScore& other) const { return !(*this == other); }

    // The lightning order: more points, then fewer throws, then the earlier record.
    bool betterByScore(const HighScore& other) const;
    // The official and classic order: fewer throws, then more points, then the earlier
    // record.
    bool betterByThrows(const HighScore& other) const;

private:
    Entities::PersistentID playerID_;
    std::string playerName_;
    int32_t score_;
    uint32_t numThrown_;
    std::string levelName_;
    uint32_t time_;
};

} // namespace Vantor::Config
