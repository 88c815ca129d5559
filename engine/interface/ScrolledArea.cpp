#include "engine/interface/ScrolledArea.h"

#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/interface/Scrollbar.h"

namespace Quor::Interface {

namespace {

// The bar's extent across its axis; none without a bar. A bar is always as thick as it
// will be placed, so the first layout already agrees with every later one.
int thicknessOf(const Scrollbar* bar) { return bar ? Scrollbar::THICKNESS : 0; }

int extent(const TBoundingBox<2, int>& box, int axis) {
    return box.valid ? box.max[axis] - box.min[axis] : 0;
}

} // namespace

ScrolledArea::ScrolledArea(Desktop* desktop)
    : Component(desktop), Control(desktop), CompositeControl(desktop) {
    setVerticalScrollbarPolicy(WHEN_NEEDED);
    setHorizontalScrollbarPolicy(WHEN_NEEDED);
}

Scrollbar* ScrolledArea::getVerticalScrollbar() const {
    return dynamic_cast<Scrollbar*>(findControl(VERTICAL_BAR_ID));
}

Scrollbar* ScrolledArea::getHorizontalScrollbar() const {
    return dynamic_cast<Scrollbar*>(findControl(HORIZONTAL_BAR_ID));
}

void ScrolledArea::setVerticalScrollbarPolicy(int policy) {
    setScrollbarPolicy(verticalPolicy_, policy, VERTICAL_BAR_ID, true);
}

void ScrolledArea::setHorizontalScrollbarPolicy(int policy) {
    setScrollbarPolicy(horizontalPolicy_, policy, HORIZONTAL_BAR_ID, false);
}

void ScrolledArea::setScrollbarPolicy(int& policy, int value, int id, bool vertical) {
    if (value == policy)
        return;
    if (value == NEVER) {
        if (Control* bar = findControl(id))
            bar->destroy();
        // Without its bar the content can't stay scrolled along that axis.
        scrollPosition_[vertical ? 1 : 0] = 0;
    } else if (!findControl(id)) {
        auto* bar = new Scrollbar(getDesktop(), vertical);
        bar->setId(id);
        addControl(bar);
        bar->setArea(getBounds());
    }
    policy = value;
    if (value != NEVER)
        updateScrollbars();
}

void ScrolledArea::setContentSize(const Vector2i& size) {
    contentSize_ = size;
    updateScrollbars();
}

void ScrolledArea::onBoundsChanged() {
    CompositeControl::onBoundsChanged();
    updateScrollbars();
}

void ScrolledArea::notify(Std::Subject* subject, int event) {
    if (event == EVENT_CHANGED) {
        if (auto* bar = dynamic_cast<Scrollbar*>(subject)) {
            if (bar->getId() == VERTICAL_BAR_ID)
                scrollPosition_[1] = bar->getValue();
            else if (bar->getId() == HORIZONTAL_BAR_ID)
                scrollPosition_[0] = bar->getValue();
        }
        return;
    }
    CompositeControl::notify(subject, event);
}

void ScrolledArea::updateScrollbars() {
    const TBoundingBox<2, int>& bounds = getBounds();
    const int width = extent(bounds, 0), height = extent(bounds, 1);
    Scrollbar* horizontal = getHorizontalScrollbar();
    Scrollbar* vertical = getVerticalScrollbar();

    bool horizontalNeeded =
        (contentSize_[0] > width || horizontalPolicy_ == ALWAYS) && horizontalPolicy_ != NEVER;
    bool verticalNeeded =
        (contentSize_[1] > height || verticalPolicy_ == ALWAYS) && verticalPolicy_ != NEVER;
    // One bar takes room from the other axis; one more test, no further pass.
    if (horizontalNeeded && !verticalNeeded)
        verticalNeeded =
            contentSize_[1] > height - thicknessOf(horizontal) && verticalPolicy_ != NEVER;
    else if (verticalNeeded && !horizontalNeeded)
        horizontalNeeded =
            contentSize_[0] > width - thicknessOf(vertical) && horizontalPolicy_ != NEVER;

    TBoundingBox<2, int> view;
    view.min = bounds.min;
    view.max = bounds.min + Vector2i(width - (verticalNeeded ? thicknessOf(vertical) : 0),
                                     height - (horizontalNeeded ? thicknessOf(horizontal) : 0));
    view.valid = bounds.valid && view.min[0] <= view.max[0] && view.min[1] <= view.max[1];

    // Each bar along the view's length on its axis, over the content's length.
    auto place = [&](Scrollbar* bar, int axis, bool needed) {
        if (!bar)
            return;
        TBoundingBox<2, int> rect = bounds;
        rect.max[axis] = view.max[axis];
        rect.valid = view.valid;
        bar->setArea(rect);
        bar->setContentLength(contentSize_[axis]);
        bar->setVisible(needed);
    };
    place(horizontal, 0, horizontalNeeded);
    place(vertical, 1, verticalNeeded);
    // The bars' thumbs start again at their value: the view follows them, so no content is
    // left out of reach when it shrinks.
    scrollPosition_[0] = horizontal && horizontalNeeded ? horizontal->getValue() : 0;
    scrollPosition_[1] = vertical && verticalNeeded ? vertical->getValue() : 0;
    if (view.valid)
        viewBox_ = view;
}

void ScrolledArea::renderContent() {
    CompositeControl::renderContent();
    Graphics::RenderContext* context = getRenderContext();
    Graphics::RenderTarget* target = context ? context->getCurrentTarget() : nullptr;
    if (!target)
        return;
    Vector2i min = getBounds().min, max = getBounds().max;
    if (const Component* parent = getParent()) {
        parent->clientToDesktop(min);
        parent->clientToDesktop(max);
    }
    const Scrollbar* horizontal = getHorizontalScrollbar();
    const Scrollbar* vertical = getVerticalScrollbar();
    if (horizontal && horizontal->isVisible())
        max[1] -= extent(horizontal->getBounds(), 1);
    if (vertical && vertical->isVisible())
        max[0] -= extent(vertical->getBounds(), 0);
    // The render target counts rows from its bottom edge.
    const int targetHeight = target->getSize()[1];
    const TBoundingBox<2, int> clip(Vector2i(min[0], targetHeight - max[1]),
                                    Vector2i(max[0], targetHeight - min[1]));
    // No room left for the content: an invalid box would switch clipping off instead.
    if (!clip.valid)
        return;
    context->setScissor(clip);
    renderScrolled(scrollPosition_, viewBox_);
    context->setScissor(TBoundingBox<2, int>());
}

} // namespace Quor::Interface
