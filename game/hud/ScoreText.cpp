/*
 * A fixed heading in the same yellow-green as "Horseshoes Thrown", but at font size 32 and 100
 * wide.
 */
#include "game/hud/ScoreText.h"

#include "game/hud/InGameText.h"

namespace Vantor::Interface {

ScoreText::ScoreText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position)
    : Component(desktop), StaticText(desktop, "Score") {
    styleInGameText(*this, Quor::Vector4f(0.7f, 0.9f, 0.0f, 1.0f), 32, 1, position,
                    Quor::Vector2i(100, 1));
}

} // namespace Vantor::Interface
