// The hall of fame of one game type: its best records, best first, in the order that the
// game type ranks them, never more than the capacity.
#pragma once
#include "game/config/HighScore.h"

#include <cstdint>
#include <vector>

namespace Vantor {
class GameType;
}

namespace Vantor::Config {

class HighScoreList {
public:
    HighScoreList(uint32_t capacity, const GameType& gameType);

    // Enters a copy before the first entry it is better than, or at the end while there is
    // room; the last entry drops out when the list grows past its capacity. True when the
    // record was entered.
    bool add(const HighScore& record);

    const std::vector<HighScore>& getEntries() const { return entries_; }
    uint32_t getCapacity() const { return capacity_; }
    const GameType& getGameType() const { return *gameType_; }

private:
    std::vector<HighScore> entries_;
    uint32_t capacity_;
    const GameType* gameType_;
};

} // namespace Vantor::Config
