#include "game/GameType.h"

#include "game/config/HighScore.h"

namespace Vantor {

namespace {

bool byThrows(const Config::HighScore& a, const Config::HighScore& b) {
    return a.betterByThrows(b);
}
bool byScore(const Config::HighScore& a, const Config::HighScore& b) { return a.betterByScore(b); }

} // namespace

// In their order of registration.
const GameType GameType::OFFICIAL("Official", byThrows);
const GameType GameType::CLASSIC("Classic", byThrows);
const GameType GameType::LIGHTNING("Lightning", byScore);

QUOR_LINKED_ENUMERATION_LOOKUPS(GameType)

} // namespace Vantor
