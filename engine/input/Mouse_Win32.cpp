/*
 * Polls the cursor and the buttons once per update and turns them into motion deltas and button
 * changes. Motion is the distance from a reference point, which each update then sets anew. Button
 * changes come from comparing two snapshots and go to the records in Mouse.
 */
#include "engine/input/Mouse_Win32.h"

#include "engine/platform/host/Input.h"

#include <utility>

namespace Quor::Input {

namespace {
constexpr int BUTTONS = 3;
}

Mouse_Win32::Mouse_Win32(Quor::Graphics::SystemWindow*) : Mouse(BUTTONS) {
    int32_t x = 0, y = 0;
    Platform::Host::theInput().cursorPosition(x, y);
    setReferencePoint(x, y);
}

void Mouse_Win32::update() {
    // The older snapshot becomes the one to overwrite. Both start as all up, so a button held at
    // the first update is passed on as a change.
    std::swap(current_, previous_);

    int32_t x = referenceX_, y = referenceY_;
    // Without a reading the motion is zero.
    if (!Platform::Host::theInput().cursorPosition(x, y)) {
        x = referenceX_;
        y = referenceY_;
    }
    // Must come before the reference point moves.
    dx_ = x - referenceX_;
    dy_ = y - referenceY_;
    setReferencePoint(x, y);

    bool* now = snapshots_[current_];
    for (int i = 0; i < BUTTONS; ++i)
        now[i] = Platform::Host::theInput().isMouseButtonDown(i);

    const bool* before = snapshots_[previous_];
    for (int i = 0; i < BUTTONS && i < getButtonCount(); ++i)
        if (now[i] != before[i])
            setButtonStateFromPoll(i, now[i]);
}

void Mouse_Win32::setReferencePoint(int32_t x, int32_t y) {
    BoundingBox2i window;
    // The source is tested before it is called, since calling an empty std::function throws.
    if (isCursorVisible() || !windowRectangle_ || !windowRectangle_(window)) {
        referenceX_ = x;
        referenceY_ = y;
        return;
    }
    // A window from x 100 to 900 centres at 500; a cursor found at 512 next time gives dx_ 12.
    referenceX_ = (window.min.x() + window.max.x()) / 2;
    referenceY_ = (window.min.y() + window.max.y()) / 2;
    Platform::Host::theInput().setCursorPosition(referenceX_, referenceY_);
}

void Mouse_Win32::addMotion(const TVectorN<2, int>& delta) {
    dx_ += delta.x();
    dy_ += delta.y();
    // The next update overwrites the deltas, but measures from this shifted point and so includes
    // the added motion.
    referenceX_ -= delta.x();
    referenceY_ -= delta.y();
}

TVectorN<2, int> Mouse_Win32::getCursorPosition() const {
    int32_t x = 0, y = 0;
    Platform::Host::theInput().cursorPosition(x, y);
    return TVectorN<2, int>(x, y);
}

void Mouse_Win32::showCursor(bool visible) { Platform::Host::theInput().showCursor(visible); }

} // namespace Quor::Input
