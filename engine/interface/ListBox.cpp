#include "engine/interface/ListBox.h"

#include "engine/fonts/Font.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RectVertices.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/DeletionGuard.h"
#include "engine/math/Transform.h"

#include <algorithm>

namespace Quor::Interface {

namespace {

constexpr int LEFT_BUTTON = 0;
constexpr uint32_t QUAD_VERTICES = 6;

// The fonts of the list's context, when they hold a font to measure with.
Fonts::FontManager* fontsOf(const Component& component) {
    Graphics::RenderContext* context = component.getRenderContext();
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    return fonts && fonts->getFontCount() > 0 ? fonts : nullptr;
}

int lineSpacing(const Fonts::FontManager* fonts, const Fonts::TextStyle& style, int layout) {
    return fonts ? fonts->getFont(style.getFont()).getVariant(layout).getLineSpacing() : 0;
}

} // namespace

ListBox::ListBox(Desktop* desktop) : Component(desktop), Control(desktop), ScrolledArea(desktop) {
    rebuildHighlight();
}

ListBox::~ListBox() = default;

int ListBox::getRowHeight() const { return lineSpacing(fontsOf(*this), textStyle_, 0); }

int ListBox::addItem(const Item& item) {
    const int index = ListControl::addItem(item);
    updateContentSize();
    return index;
}

void ListBox::clear() {
    ListControl::clear();
    updateContentSize();
}

void ListBox::updateContentSize() {
    Fonts::FontManager* fonts = fontsOf(*this);
    TBoundingBox<2, int> all;
    if (fonts) {
        for (const Item& item : getItems()) {
            TBoundingBox<2, int> text;
            fonts->getTextBounds(item.text, textStyle_, text);
            all.unite(text);
        }
    }
    const int width = all.valid ? all.max[0] - all.min[0] : 0;
    setContentSize(Vector2i(width, getItemCount() * getRowHeight()));
}

void ListBox::onBoundsChanged() {
    ScrolledArea::onBoundsChanged();
    rebuildHighlight();
}

void ListBox::rebuildHighlight() {
    const TBoundingBox<2, int>& bounds = getBounds();
    const int width = bounds.valid ? bounds.max[0] - bounds.min[0] : 0;
    const int height = lineSpacing(fontsOf(*this), textStyle_, textStyle_.getVariantIndex());
    float quad[2 * QUAD_VERTICES];
    Graphics::buildRectTriangles(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(width, height)),
                                 quad);
    writeVertices(highlightQuad_, quad, QUAD_VERTICES);
}

int ListBox::rowAt(const Vector2i& point) const {
    const int height = getRowHeight();
    if (height <= 0)
        return -1;
    return (point[1] - getScrollPosition()[1] - getBounds().min[1]) / height;
}

void ListBox::renderScrolled(const Vector2i& scroll, const TBoundingBox<2, int>&) {
    Graphics::RenderContext* context = getRenderContext();
    Fonts::FontManager* fonts = fontsOf(*this);
    const int height = getRowHeight();
    if (!context || !fonts || height <= 0)
        return;
    const int highlighted = highlightHover_ && hoverRow_ != -1 ? hoverRow_ : getSelectedIndex();

    // The rows that reach into the list's height at this scroll position.
    const int first = -scroll[1] / height;
    const int skipped = -scroll[1] % height;
    const TBoundingBox<2, int>& bounds = getBounds();
    const int listHeight = bounds.valid ? bounds.max[1] - bounds.min[1] : 0;
    const int whole = listHeight / height, rest = listHeight % height;
    int last = first + whole + (rest > 0 ? 1 : 0) + (height - skipped < rest ? 1 : 0);
    last = std::min(last, getItemCount());

    Vector2i pen(scroll[0], scroll[1] + first * height);
    for (int row = first; row < last; ++row, pen[1] += height) {
        Fonts::TextStyle style = textStyle_;
        if (row == highlighted && highlightQuad_) {
            const Transform at(
                Vector3f(static_cast<float>(pen[0]), static_cast<float>(pen[1]), 0.0f));
            context->setColorRGB(1.0f, 1.0f, 1.0f);
            context->setVertexBuffer(highlightQuad_.get());
            context->setIndexBuffer(nullptr);
            context->pushTransform(Graphics::MatrixMode::VIEW, at);
            drawFill(0, QUAD_VERTICES);
            context->popTransform(Graphics::MatrixMode::VIEW, at);
            style.setColor(0.0f, 0.0f, 0.0f);
        }
        fonts->drawText(getItem(row).text, pen, style);
    }
}

void ListBox::onMouseMove(const Vector2i& position, const Vector2i& movement) {
    if (getViewBox().contains(position))
        hoverRow_ = rowAt(position);
    ScrolledArea::onMouseMove(position, movement);
}

bool ListBox::onMouseButton(const Input::MouseButtonEvent& event) {
    DeletionGuard self(*this);
    if (ScrolledArea::onMouseButton(event) || self.isDeleted())
        return true;
    if (event.getButton() != LEFT_BUTTON || event.isReleased())
        return false;
    const int row = rowAt(event.getPosition());
    if (!notifyOnReselect_ && row == getSelectedIndex())
        return true;
    if (row < 0 || row >= getItemCount())
        return true;
    select(row);
    notifyChanged();
    if (self.isDeleted())
        return true;
    if (closeParentOnSelect_)
        if (Component* parent = getParent())
            parent->destroy(); // and this list with it
    return true;
}

} // namespace Quor::Interface
