// A 12-pixel strip along one side of a scrolled area with a thumb that stands for the part
// of the content in view: the thumb is dragged with the left button (a right click or any
// loss of the mouse capture puts it back), and a click on the track before or after it moves
// it by its own length. Each move tells the observers (event 0); the value is the content's
// offset that the thumb stands for, from 0 down to -(content - visible).
#pragma once
#include "engine/interface/Control.h"

#include <memory>

namespace Quor::Graphics {
class VertexBuffer;
}

namespace Quor::Interface {

class Scrollbar : public Control {
public:
    static constexpr int THICKNESS = 12;
    // The thumb never gets shorter than this (or than the track, when that is shorter), so
    // it can always be grabbed and a page always moves.
    static constexpr int MIN_THUMB_LENGTH = 8;

    // A range of positions along the bar's axis, both ends included.
    struct Range {
        bool valid = false;
        int min = 0;
        int max = 0;
    };

    Scrollbar(Desktop* desktop, bool vertical);
    ~Scrollbar() override;

    // ---- Virtual operations of its own.

    // Places the bar along the rect's far edge (the bottom one or the right one), in the
    // coordinates of the rect's min corner; the rect's length is the visible length.
    virtual void setArea(const TBoundingBox<2, int>& rect);
    virtual void setContentLength(int length);
    virtual int getValue() const;

    // ---- Overrides.

    // A scroll bar is placed only through setArea.
    void setBounds(const TBoundingBox<2, int>& bounds) override;
    // Cancels a drag.
    void onCaptureLost() override;
    void onMouseMove(const Vector2i& position, const Vector2i& movement) override;
    // Always handled.
    bool onMouseButton(const Input::MouseButtonEvent& event) override;
    // The thumb's outline.
    void renderContent() override;

    // ---- The rest.

    // 1 for a vertical bar, 0 for a horizontal one.
    int getAxis() const { return axis_; }
    int getContentLength() const { return contentLength_; }
    int getVisibleLength() const { return visibleLength_; }
    const TBoundingBox<2, int>& getThumb() const { return thumb_; }
    const Range& getTrack() const { return track_; }
    bool isDragging() const { return dragging_; }
    bool isContentLonger() const { return contentLength_ > visibleLength_; }

private:
    void layoutThumb();
    // The thumb's min corner along the axis, clamped to the track.
    void moveThumbTo(int position);

    int axis_;
    int contentLength_ = 0;
    int visibleLength_ = 0;
    TBoundingBox<2, int> thumb_;
    Range track_;
    bool dragging_ = false;
    int dragStartValue_ = 0;
    int dragStartMouse_ = 0;
    std::unique_ptr<Graphics::VertexBuffer> thumbOutline_;
};

} // namespace Quor::Interface
