#include "engine/interface/ToolTip.h"

namespace Quor::Interface {

ToolTip::ToolTip(Desktop* desktop, const std::string& text)
    : Component(desktop), Control(desktop), text_(text) {
    setTextStyle(style_);
    setBackgroundVisible(true);
    setBackgroundColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    setFrameVisible(true);
    setFrameColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
}

void ToolTip::setTextStyle(const Fonts::TextStyle& style) {
    style_ = style;
    style_.setColor(0.0f, 0.0f, 0.0f);
}

} // namespace Quor::Interface
