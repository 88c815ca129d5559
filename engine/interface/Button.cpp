/*
 * Turns mouse events into clicks with one flag, pressed_: a left press sets it and takes the
 * capture, and the event that ends the hold goes through letGo.
 */
#include "engine/interface/Button.h"

#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Desktop.h"

namespace Quor::Interface {

namespace {
constexpr int LEFT_BUTTON = 0;
} // namespace

void Button::letGo() {
    pressed_ = false;
    if (Desktop* desktop = getDesktop())
        desktop->releaseMouseCapture(this);
}

// onClick may end the button: nothing touches it afterwards.
bool Button::onMouseButton(const Input::MouseButtonEvent& event) {
    const bool left = event.getButton() == LEFT_BUTTON;
    if (!pressed_) {
        if (!isEnabled() || !left || event.isReleased())
            return true;
        pressed_ = true;
        if (Desktop* desktop = getDesktop())
            desktop->setMouseCapture(this);
        if (clickOnPress_)
            onClick();
        return true;
    }
    if (left) {
        // Let go first: onClick may delete the button, so no state can be reset after it.
        letGo();
        if (isMouseOver() && !clickOnPress_)
            onClick();
        return true;
    }
    if (event.isReleased() || isMouseOver())
        return true;
    letGo();
    return false;
}

} // namespace Quor::Interface
