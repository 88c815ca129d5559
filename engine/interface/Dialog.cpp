/*
 * Keeps a dialog in the middle of its parent window: layout() centres it after the base layout on
 * each axis still marked for it, and moveBy() drops the mark of an axis the dialog is moved along,
 * so later layouts leave that axis alone.
 */
#include "engine/interface/Dialog.h"

#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

namespace {

Vector2i sizeOf(const TBoundingBox<2, int>& box) {
    return box.valid ? box.max - box.min : Vector2i(0, 0);
}

} // namespace

Dialog::Dialog(Desktop* desktop) : Component(desktop), Window(desktop, true) {}

void Dialog::centre(bool horizontally, bool vertically) {
    const ParentWindow* parent = getParentWindow();
    if (!parent || (!horizontally && !vertically))
        return;
    const Vector2i size = sizeOf(getBounds());
    const Vector2i room = sizeOf(parent->getBounds());
    const bool axes[2] = {horizontally, vertically};
    TBoundingBox<2, int> box = getBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis])
            continue;
        // C++ division truncates toward zero.
        const int offset = (room[axis] - size[axis]) / 2;
        // Room 800 and size 300 give 250 to 550. Size 301 in room 200 gives -101 / 2 = -50, so the
        // dialog sticks out on both sides.
        box.min[axis] = offset;
        box.max[axis] = offset + size[axis];
    }
    setBounds(box);
}

void Dialog::layout() {
    Window::layout();
    centre(centreHorizontally_, centreVertically_);
}

void Dialog::moveBy(const Vector2i& movement) {
    if (movement[0] != 0)
        centreHorizontally_ = false;
    if (movement[1] != 0)
        centreVertically_ = false;
    Window::moveBy(movement);
}

} // namespace Quor::Interface
