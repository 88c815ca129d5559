// The mouse: its buttons (messages from the window, polling in the update pass), its
// motion along its axes and the cursor. While the cursor is hidden a mouse reports motion
// in relative mode.
#pragma once
#include "engine/input/DeviceButton.h"
#include "engine/input/InputDevice.h"
#include "engine/math/TVectorN.h"

#include <vector>

namespace Quor::Input {

class Mouse : public InputDevice {
public:
    explicit Mouse(int buttonCount);

    // Every button advances.
    void postRender() override;

    virtual int getAxisCount() const = 0;
    virtual int getAxisDelta(int axis) const = 0;
    // Adds a motion of the frame's own (dx, dy) to the delta.
    virtual void addMotion(const TVectorN<2, int>& delta) = 0;
    // Screen pixels.
    virtual TVectorN<2, int> getCursorPosition() const = 0;
    virtual void showCursor(bool visible) = 0;
    // The system's mouse speed setting, 1 to 20; below 1 when it can't be read.
    static int getSystemSpeed();

    // A button message from the window; true when the state changed. A button index
    // outside the records throws std::out_of_range, here and below.
    bool setButtonState(int index, bool down);
    bool setButtonStateFromPoll(int index, bool down);
    int getButtonCount() const { return static_cast<int>(buttons_.size()); }
    const DeviceButton& getButton(int index) const { return buttons_.at(index); }

    // Shows or hides the cursor when that changes its visibility.
    void setCursorVisible(bool visible);
    bool isCursorVisible() const { return cursorVisible_; }

private:
    std::vector<DeviceButton> buttons_;
    bool cursorVisible_ = true;
};

} // namespace Quor::Input
