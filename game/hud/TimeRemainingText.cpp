/*
 * Sets the look once and formats the time anew at each getText call, so the text follows the timer
 * without storing a value.
 */
#include "game/hud/TimeRemainingText.h"

#include "game/hud/InGameText.h"
#include "game/hud/Scoreboard.h"

#include <cstdio>

namespace Vantor::Interface {

TimeRemainingText::TimeRemainingText(Quor::Interface::Desktop* desktop,
                                     const Quor::Vector2i& position, const TurnTimer* rules)
    : Component(desktop), DynamicText(desktop), rules_(rules) {
    styleInGameText(*this, Quor::Vector4f(1.0f, 0.3f, 0.1f, 1.0f), 32, 0, position,
                    Quor::Vector2i(370, 1));
}

void TimeRemainingText::getText(std::string& out) {
    char seconds[32];
    // The value is rounded, not cut: 9.96 shows as "10.0". Without rules the text shows "0.0".
    std::snprintf(seconds, sizeof seconds, "%.1f",
                  double(rules_ ? rules_->getTimeRemaining() : 0.0f));
    out = std::string("Time Remaining: ") + seconds;
}

} // namespace Vantor::Interface
