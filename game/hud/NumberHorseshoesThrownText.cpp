/*
 * A fixed heading in yellow-green at font size 24 with an outline of 1; its height of 1 relies on
 * the text growing to a line of its font.
 */
#include "game/hud/NumberHorseshoesThrownText.h"

#include "game/hud/InGameText.h"

namespace Vantor::Interface {

NumberHorseshoesThrownText::NumberHorseshoesThrownText(Quor::Interface::Desktop* desktop,
                                                       const Quor::Vector2i& position)
    : Component(desktop), StaticText(desktop, "Horseshoes Thrown") {
    styleInGameText(*this, Quor::Vector4f(0.7f, 0.9f, 0.0f, 1.0f), 24, 1, position,
                    Quor::Vector2i(250, 1));
}

} // namespace Vantor::Interface
