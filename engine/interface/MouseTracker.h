// Where the cursor is in a desktop's coordinates (pixels from the top-left corner of the
// render target's client area, y down), now and one frame ago.
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor::Graphics {
class RenderTarget;
}
namespace Quor::Input {
class Mouse;
}

namespace Quor::Interface {

class MouseTracker {
public:
    // Either may be none: without a mouse the cursor reads (0, 0).
    void bind(Input::Mouse* mouse, Graphics::RenderTarget* target) {
        mouse_ = mouse;
        target_ = target;
    }

    // keepPrevious: the position becomes the previous one before the new reading; otherwise
    // both take the new reading.
    void update(bool keepPrevious);
    // Both positions become the cursor now.
    void reset();
    Vector2i read() const;

    const Vector2i& getPosition() const { return position_; }
    const Vector2i& getPreviousPosition() const { return previousPosition_; }
    Vector2i getMovement() const { return position_ - previousPosition_; }
    Input::Mouse* getMouse() const { return mouse_; }

private:
    Input::Mouse* mouse_ = nullptr;
    Graphics::RenderTarget* target_ = nullptr;
    Vector2i position_;
    Vector2i previousPosition_;
};

} // namespace Quor::Interface
