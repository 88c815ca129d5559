/*
 * Keeps the records sorted by inserting each at its place.
 */
#include "game/config/HighScoreList.h"

#include "game/GameType.h"

namespace Vantor::Config {

HighScoreList::HighScoreList(uint32_t capacity, const GameType& gameType)
    : capacity_(capacity), gameType_(&gameType) {}

bool HighScoreList::add(const HighScore& record) {
    auto at = entries_.begin();
    // A tie doesn't stop the search, so the older entry stays ahead.
    while (at != entries_.end() && !gameType_->isBetter(record, *at))
        ++at;
    if (at == entries_.end() && entries_.size() >= capacity_)
        return false;
    entries_.insert(at, record);
    // The dropped entry is never the new record, which went in before another.
    if (entries_.size() > capacity_)
        entries_.pop_back();
    return true;
}

} // namespace Vantor::Config
