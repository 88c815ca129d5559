// A control that turns a press and release of the left mouse button over it into a click,
// which by default tells its observers (event 0). It holds the desktop's mouse capture while
// it is pressed, so the release reaches it wherever the cursor went; released elsewhere, or
// cancelled by another button pressed off it, it does not click.
#pragma once
#include "engine/interface/Control.h"

namespace Quor::Interface {

class Button : public Control {
public:
    explicit Button(Desktop* desktop) : Component(desktop), Control(desktop) {}

    // ---- Virtual operations of its own, after the control's.

    // Event 0 to the observers.
    virtual void onClick() { notifyChanged(); }

    // ---- Overrides.

    // Handled, except a press of another button off the held button, which cancels it.
    bool onMouseButton(const Input::MouseButtonEvent& event) override;

    // ---- The rest.

    // The click comes with the press instead of the release.
    void setClickOnPress(bool onPress) { clickOnPress_ = onPress; }
    bool isClickOnPress() const { return clickOnPress_; }
    bool isPressed() const { return pressed_; }

private:
    void letGo();

    bool pressed_ = false;
    bool clickOnPress_ = false;
};

} // namespace Quor::Interface
