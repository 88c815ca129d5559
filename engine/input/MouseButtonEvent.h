// A mouse button that changed this frame, as the desktop hands it on: which button, whether
// it went up (anything but a press this frame counts as a release), and where the cursor is.
#pragma once
#include "engine/input/Mouse.h"
#include "engine/math/TVectorN.h"

namespace Quor::Input {

class MouseButtonEvent {
public:
    // The state comes from the mouse's record of the button (std::out_of_range for a button
    // the mouse doesn't have).
    MouseButtonEvent(int button, const TVectorN<2, int>& position, const Mouse& mouse)
        : button_(button), released_(!mouse.getButton(button).wasPressed()), position_(position) {}

    int getButton() const { return button_; }
    bool isReleased() const { return released_; }
    const TVectorN<2, int>& getPosition() const { return position_; }
    void setPosition(const TVectorN<2, int>& position) { position_ = position; }

private:
    int button_;
    bool released_;
    TVectorN<2, int> position_;
};

} // namespace Quor::Input
