// A composite control that shows a larger content through a view: a vertical and a
// horizontal scroll bar appear when the content does not fit (or always, or never, as their
// policies say), the content is clipped to the view, and a subclass draws it at the scroll
// position the bars give.
#pragma once
#include "engine/interface/CompositeControl.h"

namespace Quor::Interface {

class Scrollbar;

class ScrolledArea : public CompositeControl {
public:
    // Scroll bar policies.
    enum : int { NEVER = 0, WHEN_NEEDED = 1, ALWAYS = 2 };
    // The ids of the bars among the area's children.
    enum : int { VERTICAL_BAR_ID = 3, HORIZONTAL_BAR_ID = 4 };

    // Both bars when needed.
    explicit ScrolledArea(Desktop* desktop);

    // ---- Virtual operations of its own.

    // Lays the bars out again.
    virtual void setContentSize(const Vector2i& size);
    // Draws the content in the area's own coordinates, offset by the scroll position, while
    // everything outside the view is clipped away.
    virtual void renderScrolled(const Vector2i& scrollPosition,
                                const TBoundingBox<2, int>& viewBox) = 0;

    // ---- Overrides.

    // A bar's move scrolls the content; a child's end is forgotten as in any container.
    void notify(Std::Subject* subject, int event) override;
    void onBoundsChanged() override;
    // The bars, then the content under the view's scissor.
    void renderContent() override;

    // ---- The rest.

    void setVerticalScrollbarPolicy(int policy);
    void setHorizontalScrollbarPolicy(int policy);
    int getVerticalScrollbarPolicy() const { return verticalPolicy_; }
    int getHorizontalScrollbarPolicy() const { return horizontalPolicy_; }
    // The bar, or none under the policy NEVER.
    Scrollbar* getVerticalScrollbar() const;
    Scrollbar* getHorizontalScrollbar() const;

    const Vector2i& getContentSize() const { return contentSize_; }
    // The content's offset: 0 or negative on each axis.
    const Vector2i& getScrollPosition() const { return scrollPosition_; }
    // The part of the bounds that shows content, in the same coordinates as the bounds.
    const TBoundingBox<2, int>& getViewBox() const { return viewBox_; }

protected:
    void updateScrollbars();

private:
    void setScrollbarPolicy(int& policy, int value, int id, bool vertical);

    int verticalPolicy_ = NEVER;
    int horizontalPolicy_ = NEVER;
    Vector2i scrollPosition_{0, 0};
    Vector2i contentSize_{0, 0};
    TBoundingBox<2, int> viewBox_;
};

} // namespace Quor::Interface
