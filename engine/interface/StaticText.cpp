/*
 * Passes the initial text to the text control and filters mouse events: a press with the cursor
 * over the control ends here, the rest goes to the base class.
 */
#include "engine/interface/StaticText.h"

#include "engine/input/MouseButtonEvent.h"

namespace Quor::Interface {

StaticText::StaticText(Desktop* desktop) : Component(desktop), TextControl(desktop) {}

StaticText::StaticText(Desktop* desktop, const std::string& text)
    : Component(desktop), TextControl(desktop) {
    setText(text);
}

bool StaticText::onMouseButton(const Input::MouseButtonEvent& event) {
    if (!isMouseOver() || event.isReleased())
        return TextControl::onMouseButton(event);
    if (isEnabled())
        notifyChanged();
    return true;
}

} // namespace Quor::Interface
