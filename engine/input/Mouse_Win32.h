// The system mouse with its left (0), right (1) and middle (2) button. Each update reads
// the cursor and measures the frame's motion from a reference point: the position of the
// last update while the cursor is shown, the centre of the engine window while it is
// hidden, where the cursor is put back every frame (relative mode).
#pragma once
#include "engine/input/Mouse.h"
#include "engine/math/TBoundingBox.h"

#include <cstdint>
#include <functional>

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Input {

class Mouse_Win32 : public Mouse {
public:
    // The engine window's client rectangle in screen pixels; false while there is none.
    using WindowRectangleSource = std::function<bool(BoundingBox2i& rectangle)>;

    // The window plays no part: the mouse is read system-wide.
    explicit Mouse_Win32(Quor::Graphics::SystemWindow* window = nullptr);

    void update() override;

    int getAxisCount() const override { return 2; }
    int getAxisDelta(int axis) const override { return axis != 0 ? dy_ : dx_; }
    void addMotion(const TVectorN<2, int>& delta) override;
    TVectorN<2, int> getCursorPosition() const override;
    void showCursor(bool visible) override;

    // Where relative mode finds the window to centre the cursor in. Without a window the
    // reference point stays with the cursor, as when it is shown.
    void setWindowRectangleSource(WindowRectangleSource source) {
        windowRectangle_ = std::move(source);
    }

private:
    void setReferencePoint(int32_t x, int32_t y);

    int current_ = 0;
    int previous_ = 1;
    int32_t referenceX_ = 0;
    int32_t referenceY_ = 0;
    int32_t dx_ = 0;
    int32_t dy_ = 0;
    bool snapshots_[2][3] = {};
    WindowRectangleSource windowRectangle_;
};

} // namespace Quor::Input
