#include "game/Difficulty.h"

namespace Vantor {

// In their order of registration.
const Difficulty Difficulty::EASY("Easy");
const Difficulty Difficulty::MEDIUM("Medium");
const Difficulty Difficulty::HARD("Hard");

QUOR_LINKED_ENUMERATION_LOOKUPS(Difficulty)

} // namespace Vantor
