/*
 * Reads the cursor relative to the render target and keeps that reading beside the previous one,
 * so that their difference is the movement.
 */
#include "engine/interface/MouseTracker.h"

#include "engine/graphics/RenderTarget.h"
#include "engine/input/Mouse.h"

namespace Quor::Interface {

Vector2i MouseTracker::read() const {
    if (!mouse_)
        return Vector2i(0, 0);
    Vector2i p = mouse_->getCursorPosition();
    if (target_)
        p -= target_->getScreenPosition();
    return p;
}

void MouseTracker::update(bool keepPrevious) {
    if (keepPrevious) {
        previousPosition_ = position_;
        position_ = read();
    } else {
        position_ = read();
        // Equal positions make the movement zero for this update.
        previousPosition_ = position_;
    }
}

void MouseTracker::reset() { position_ = previousPosition_ = read(); }

} // namespace Quor::Interface
