/*
 * Turns a content length and a visible length into a thumb on a track, and the thumb's place back
 * into a content offset. setArea and setContentLength lead to layoutThumb, which sizes the thumb,
 * puts it at the start of the track and writes its outline. Page clicks and drags both go through
 * moveThumbTo, which clamps to the track, and then notify the observers. No offset is stored:
 * getValue works it out from the thumb on each call. A drag takes the mouse capture, and losing
 * that in mid-drag undoes the move.
 */
#include "engine/interface/Scrollbar.h"

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RectVertices.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Desktop.h"
#include "engine/math/Transform.h"

#include <algorithm>
#include <cmath>

namespace Quor::Interface {

namespace {

constexpr int LEFT_BUTTON = 0;
constexpr int RIGHT_BUTTON = 1;
constexpr uint32_t OUTLINE_VERTICES = 8;

const Colour LONGER_COLOUR(0.0f, 0.0f, 1.0f, 1.0f);
const Colour FITTING_COLOUR(0.6f, 0.6f, 0.8f, 1.0f);
const Colour DRAGGED_COLOUR(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

Scrollbar::Scrollbar(Desktop* desktop, bool vertical)
    : Component(desktop), Control(desktop), axis_(vertical ? 1 : 0) {
    setFrameVisible(true);
    layoutThumb();
}

Scrollbar::~Scrollbar() = default;

// Empty, so a call from outside can't move the bar; setArea goes round it by calling Component's
// version directly.
void Scrollbar::setBounds(const TBoundingBox<2, int>&) {}

void Scrollbar::setArea(const TBoundingBox<2, int>& rect) {
    const int a = axis_, b = 1 - axis_;
    if (rect.valid) {
        // For a vertical bar, a rect from (10, 20) to (110, 220) gives a box from (88, 0) to (100,
        // 200), relative to the rect's min corner.
        TBoundingBox<2, int> box;
        box.min[a] = rect.min[a];
        box.max[a] = rect.max[a];
        box.min[b] = rect.max[b] - THICKNESS;
        box.max[b] = rect.max[b];
        box.min -= rect.min;
        box.max -= rect.min;
        box.validate();
        Component::setBounds(box);
    }
    // An invalid rect leaves the old bounds in place but counts as no visible length.
    visibleLength_ = rect.valid ? rect.max[a] - rect.min[a] : 0;
    layoutThumb();
}

void Scrollbar::setContentLength(int length) {
    if (length == contentLength_)
        return;
    contentLength_ = length;
    layoutThumb();
}

void Scrollbar::layoutThumb() {
    setFrameColour(isContentLonger() ? LONGER_COLOUR : FITTING_COLOUR);
    const TBoundingBox<2, int>& bounds = getBounds();
    if (!bounds.valid) {
        thumb_.invalidate();
        track_ = Range();
        return;
    }
    const int a = axis_, b = 1 - axis_;
    // Two pixels stay free at each end, so a bar 100 long has 96 available. With 100 visible out
    // of 400 the thumb gets 100 * 96 / 400 = 24.
    const int available = std::max(bounds.max[a] - bounds.min[a] - 4, 0);
    int length = available;
    if (visibleLength_ < contentLength_)
        length = static_cast<int>(
            std::trunc(static_cast<float>(visibleLength_) * static_cast<float>(available) /
                       static_cast<float>(contentLength_)));
    // The lower limit is itself cut to the available room, because std::clamp needs its low bound
    // no higher than its high one: with 5 pixels available both are 5.
    length = std::clamp(length, std::min(available, MIN_THUMB_LENGTH), available);

    thumb_.min[b] = bounds.min[b] + 2;
    thumb_.max[b] = bounds.max[b] - 2;
    thumb_.min[a] = bounds.min[a] + 2;
    thumb_.max[a] = thumb_.min[a] + length;
    thumb_.validate();
    track_.min = bounds.min[a] + 2;
    // The track holds positions of the thumb's min end, not the pixels it covers: 96 available and
    // a thumb of 24 leave 72 steps.
    track_.max = track_.min + available - length;
    track_.valid = track_.min <= track_.max;

    float outline[2 * OUTLINE_VERTICES];
    // The outline starts at (0, 0) and is placed by a transform when drawn, so moving the thumb
    // needs no new vertices.
    Graphics::buildRectOutline(TBoundingBox<2, int>(Vector2i(0, 0), thumb_.max - thumb_.min),
                               outline);
    writeVertices(thumbOutline_, outline, OUTLINE_VERTICES);
}

int Scrollbar::getValue() const {
    const int length = track_.valid ? track_.max - track_.min : 0;
    // A thumb that fills the track has nowhere to go; returning here also keeps a zero length out
    // of the division.
    if (length == 0)
        return 0;
    // Halfway along a track of 72, with 400 of content and 100 visible, this is 0.5, and the value
    // is -(0.5 * 300) = -150.
    const float fraction =
        static_cast<float>(thumb_.min[axis_] - track_.min) / static_cast<float>(length);
    return -static_cast<int>(
        std::trunc(fraction * static_cast<float>(contentLength_ - visibleLength_)));
}

void Scrollbar::moveThumbTo(int position) {
    if (!track_.valid)
        return;
    const int a = axis_;
    const int length = thumb_.max[a] - thumb_.min[a];
    thumb_.min[a] = std::clamp(position, track_.min, track_.max);
    thumb_.max[a] = thumb_.min[a] + length;
}

bool Scrollbar::onMouseButton(const Input::MouseButtonEvent& event) {
    const int a = axis_;
    const bool press = !event.isReleased();
    Desktop* desktop = getDesktop();
    if (event.getButton() == LEFT_BUTTON && press && !dragging_) {
        const int at = event.getPosition()[a];
        if (thumb_.contains(event.getPosition())) {
            dragging_ = true;
            // A thumb position in pixels, not the offset that getValue returns; onCaptureLost
            // moves the thumb back to it.
            dragStartValue_ = thumb_.min[a];
            dragStartMouse_ = at;
            if (desktop)
                desktop->setMouseCapture(this);
        } else if (thumb_.valid && (at < thumb_.min[a] || at > thumb_.max[a])) {
            const int page = thumb_.max[a] - thumb_.min[a];
            moveThumbTo(thumb_.min[a] + (at < thumb_.min[a] ? -page : page));
            notifyChanged();
        }
        return true;
    }
    if (event.getButton() == LEFT_BUTTON && !press && dragging_) {
        // Cleared before the capture is released, so an onCaptureLost call on the way finds no
        // drag to undo.
        dragging_ = false;
        if (desktop)
            desktop->releaseMouseCapture(this);
        return true;
    }
    if (event.getButton() == RIGHT_BUTTON && press && dragging_) {
        // Taking the capture away cancels the drag through onCaptureLost.
        if (desktop)
            desktop->setMouseCapture(nullptr);
        else
            onCaptureLost();
        return true;
    }
    Control::onMouseButton(event);
    return true;
}

void Scrollbar::onMouseMove(const Vector2i& position, const Vector2i& movement) {
    if (!dragging_) {
        Control::onMouseMove(position, movement);
        return;
    }
    // Worked out from the start of the drag, not from the last step: pressed at 50 with the thumb
    // at 40, a mouse at 57 gives 47. A mouse that overshoots the track and returns therefore meets
    // the thumb at the same grip.
    moveThumbTo(position[axis_] - dragStartMouse_ + dragStartValue_);
    notifyChanged();
}

void Scrollbar::onCaptureLost() {
    if (!dragging_)
        return;
    moveThumbTo(dragStartValue_);
    dragging_ = false;
    notifyChanged();
}

void Scrollbar::renderContent() {
    Graphics::RenderContext* context = getRenderContext();
    if (!context || !thumbOutline_ || !thumb_.valid)
        return;
    const Colour& colour =
        isContentLonger() ? (dragging_ ? DRAGGED_COLOUR : LONGER_COLOUR) : FITTING_COLOUR;
    context->setColor(colour[0], colour[1], colour[2], colour[3]);
    context->setVertexBuffer(thumbOutline_.get());
    context->setIndexBuffer(nullptr);
    const Transform at(
        Vector3f(static_cast<float>(thumb_.min[0]), static_cast<float>(thumb_.min[1]), 0.0f));
    context->pushTransform(Graphics::MatrixMode::VIEW, at);
    context->draw(Graphics::DrawMode::LINES, 0, OUTLINE_VERTICES);
    context->popTransform(Graphics::MatrixMode::VIEW, at);
}

} // namespace Quor::Interface
