// The items of a list as rows of text in a scrolled area: one row is highlighted (white,
// with black text), a left click selects a row and tells the observers (event 0), and a list
// in a pop-up can close its parent once a row is chosen.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/ListControl.h"
#include "engine/interface/ScrolledArea.h"

#include <memory>

namespace Quor::Graphics {
class VertexBuffer;
}

namespace Quor::Interface {

class ListBox : public ScrolledArea, public ListControl {
public:
    explicit ListBox(Desktop* desktop);
    ~ListBox() override;

    // ---- The list's operations that change the content's size.

    int addItem(const Item& item) override;
    void clear() override;

    // ---- Overrides.

    void renderScrolled(const Vector2i& scrollPosition,
                        const TBoundingBox<2, int>& viewBox) override;
    // Then the highlight is made as wide as the list.
    void onBoundsChanged() override;
    // The row under the mouse inside the view is remembered, then the bars get the move.
    void onMouseMove(const Vector2i& position, const Vector2i& movement) override;
    // The bars first; a left press on a row selects it.
    bool onMouseButton(const Input::MouseButtonEvent& event) override;

    // ---- The rest.

    // After a selection by click the parent container is destroyed, and the list with it.
    void setCloseParentOnSelect(bool close) { closeParentOnSelect_ = close; }
    // The row under the mouse is highlighted instead of the selected one.
    void setHighlightHover(bool highlight) { highlightHover_ = highlight; }
    // A click on the selected row selects it and tells the observers again.
    void setNotifyOnReselect(bool notify) { notifyOnReselect_ = notify; }
    bool isCloseParentOnSelect() const { return closeParentOnSelect_; }
    bool isHighlightHover() const { return highlightHover_; }
    bool isNotifyOnReselect() const { return notifyOnReselect_; }
    int getHoverRow() const { return hoverRow_; }
    const Fonts::TextStyle& getTextStyle() const { return textStyle_; }

    // The line spacing of the list's font; 0 while no font is loaded.
    int getRowHeight() const;
    // The row at a point in the coordinates of the list's parent; -1 without rows.
    int rowAt(const Vector2i& point) const;

private:
    // The content is as wide as the widest item and one row high per item.
    void updateContentSize();
    void rebuildHighlight();

    Fonts::TextStyle textStyle_;
    bool closeParentOnSelect_ = false;
    bool highlightHover_ = false;
    bool notifyOnReselect_ = false;
    int hoverRow_ = -1;
    std::unique_ptr<Graphics::VertexBuffer> highlightQuad_;
};

} // namespace Quor::Interface
