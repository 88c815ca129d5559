/*
 * Keeps the button records and the cursor's visibility, leaving motion and the actual showing of
 * the cursor to the subclass.
 */
#include "engine/input/Mouse.h"

#include "engine/platform/host/Input.h"

namespace Quor::Input {

Mouse::Mouse(int buttonCount) : buttons_(buttonCount > 0 ? buttonCount : 0) {}

void Mouse::postRender() {
    for (DeviceButton& button : buttons_)
        button.advance();
}

bool Mouse::setButtonState(int index, bool down) { return buttons_.at(index).setState(down); }

bool Mouse::setButtonStateFromPoll(int index, bool down) {
    return buttons_.at(index).setStateFromPoll(down);
}

int Mouse::getSystemSpeed() { return Platform::Host::theInput().mouseSpeed(); }

void Mouse::setCursorVisible(bool visible) {
    // Repeated requests don't reach showCursor. During that call isCursorVisible still gives the
    // old value.
    if (visible != cursorVisible_)
        showCursor(visible);
    cursorVisible_ = visible;
}

} // namespace Quor::Input
