#include "game/GameType.h"

namespace Vantor {

// In their order of registration.
const GameType GameType::OFFICIAL("Official", Ranking::BY_THROWS);
const GameType GameType::CLASSIC("Classic", Ranking::BY_THROWS);
const GameType GameType::LIGHTNING("Lightning", Ranking::BY_SCORE);

QUOR_LINKED_ENUMERATION_LOOKUPS(GameType)

} // namespace Vantor
