/*
 * Builds and compares hall-of-fame records. The two rankings use the same three fields and differ
 * only in whether points or throws decide first, while equality also takes in the player and the
 * level.
 */
#include "game/config/HighScore.h"

#include "game/config/Player.h"

namespace Vantor::Config {

// The name is copied, so renaming the player later leaves the record as it was.
HighScore::HighScore(const Entities::Player& player, int32_t score, uint32_t numThrown,
                     const std::string& levelName, uint32_t time)
    : HighScore(player.getPersistentID(), player.getName(), score, numThrown, levelName, time) {}

HighScore::HighScore(Entities::PersistentID playerID, const std::string& playerName, int32_t score,
                     uint32_t numThrown, const std::string& levelName, uint32_t time)
    : playerID_(playerID), playerName_(playerName), score_(score), numThrown_(numThrown),
      levelName_(levelName), time_(time) {}

bool HighScore::operator==(const HighScore& other) const {
    return playerID_ == other.playerID_ && playerName_ == other.playerName_ &&
           score_ == other.score_ && numThrown_ == other.numThrown_ &&
           levelName_ == other.levelName_ && time_ == other.time_;
}

// Records equal in all three fields are better in neither direction.
bool HighScore::betterByScore(const HighScore& other) const {
    if (score_ != other.score_)
        return score_ > other.score_;
    if (numThrown_ != other.numThrown_)
        return numThrown_ < other.numThrown_;
    return time_ < other.time_;
}

bool HighScore::betterByThrows(const HighScore& other) const {
    if (numThrown_ != other.numThrown_)
        return numThrown_ < other.numThrown_;
    // Reached only on equal throws: 12 throws with 20 points beat 12 with 15.
    if (score_ != other.score_)
        return score_ > other.score_;
    return time_ < other.time_;
}

} // namespace Vantor::Config
