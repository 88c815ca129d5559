/*
 * Sets the look once, in the constructor, and builds the line anew from the rules at each getText
 * call.
 */
#include "game/hud/HorseshoesThrownText.h"

#include "game/hud/InGameText.h"
#include "game/hud/Scoreboard.h"

namespace Vantor::Interface {

HorseshoesThrownText::HorseshoesThrownText(Quor::Interface::Desktop* desktop,
                                           const Quor::Vector2i& position, const Scoreboard* rules,
                                           int32_t player)
    : Component(desktop), DynamicText(desktop), rules_(rules), player_(player) {
    styleInGameText(*this, playerColour(player), 32, 0, position, Quor::Vector2i(260, 10));
}

void HorseshoesThrownText::getText(std::string& out) {
    // The method pointer chooses the count that playerLine reads; null rules and player numbers
    // out of range are dealt with there.
    out = playerLine(rules_, player_, &Scoreboard::getThrownThisRound);
}

} // namespace Vantor::Interface
