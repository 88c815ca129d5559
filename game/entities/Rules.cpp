/*
 * Passes the game to the base class and defines the destructor out of line.
 */
#include "game/entities/Rules.h"

namespace Vantor::Entities {

Rules::Rules(Quor::Entities::Game* game) : BasicLevel(game) {}

Rules::~Rules() = default;

} // namespace Vantor::Entities
