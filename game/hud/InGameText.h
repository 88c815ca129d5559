// The look the in-game texts share: no frame, a colour, a "Garamond" font of some size
// with or without a rim, and bounds from their place to place + size (a text grows to a
// line of its font).
#pragma once
#include "engine/interface/TextControl.h"
#include "engine/math/TVectorN.h"

#include <cstdint>
#include <string>

namespace Vantor::Interface {

class Scoreboard;

// The colour of a player's texts: red for the first, blue for the second, green after.
Quor::Vector4f playerColour(int32_t player);

// Loads the font through the control's render context (none: the default font) and gives
// the control its colour, font and bounds.
void styleInGameText(Quor::Interface::TextControl& text, const Quor::Vector4f& colour,
                     uint32_t fontSize, uint32_t outline, const Quor::Vector2i& position,
                     const Quor::Vector2i& size);

// "<name>: <count>", the count one of the rules' counts of the player's score record;
// "<No Player>" for a player the rules don't have.
std::string playerLine(const Scoreboard* rules, int32_t player,
                       int32_t (Scoreboard::*count)(uint32_t player) const);

} // namespace Vantor::Interface
