/*
 * Shows its text through StaticText, turning each style given to setTextStyle black first.
 */
#include "engine/interface/ToolTip.h"

namespace Quor::Interface {

ToolTip::ToolTip(Desktop* desktop, const std::string& text)
    : Component(desktop), StaticText(desktop) {
    // StaticText's constructor can't reach the override below, so its style is set again here to
    // become black.
    setTextStyle(getTextStyle());
    setBackgroundVisible(true);
    setBackgroundColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    setFrameVisible(true);
    setFrameColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
    setText(text);
}

void ToolTip::setTextStyle(const Fonts::TextStyle& style) {
    Fonts::TextStyle black = style;
    black.setColor(0.0f, 0.0f, 0.0f);
    StaticText::setTextStyle(black);
}

} // namespace Quor::Interface
