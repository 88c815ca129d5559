#include "engine/interface/RaisedButton.h"

#include "engine/graphics/DrawMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"

namespace Quor::Interface {

namespace {
const Colour LIGHT(0.75f, 0.75f, 0.75f, 1.0f);
const Colour DARK(0.25f, 0.25f, 0.25f, 1.0f);

void setColour(Graphics::RenderContext& context, const Colour& c) {
    context.setColor(c[0], c[1], c[2], c[3]);
}
} // namespace

RaisedButton::RaisedButton(Desktop* desktop) : Component(desktop), Button(desktop) {
    setBackgroundVisible(true);
}

RaisedButton::~RaisedButton() = default;

void RaisedButton::onBoundsChanged() {
    Button::onBoundsChanged();
    const TBoundingBox<2, int>& b = getBounds();
    if (!b.valid)
        return;
    const float x0 = static_cast<float>(b.min[0]), y0 = static_cast<float>(b.min[1]);
    const float x1 = static_cast<float>(b.max[0]), y1 = static_cast<float>(b.max[1]);
    // Lines leave out their last pixel: the exclusive max corner stays undrawn along the
    // top and left edges, and the bottom and right edges lie on the last row and column.
    const float vertices[BEVEL_VERTICES * 2] = {
        x0, y0,     x1, y0,     x0,     y0, x0,     y1, // top, left
        x0, y1 - 1, x1, y1 - 1, x1 - 1, y0, x1 - 1, y1, // bottom, right
    };
    writeVertices(bevel_, vertices, BEVEL_VERTICES);
}

void RaisedButton::renderContent() {
    Button::renderContent();
    Graphics::RenderContext* context = getRenderContext();
    if (!context || !bevel_)
        return;
    const bool sunken = looksPressed();
    context->setVertexBuffer(bevel_.get());
    context->setIndexBuffer(nullptr);
    setColour(*context, sunken ? DARK : LIGHT);
    context->draw(Graphics::DrawMode::LINES, 0, 4);
    setColour(*context, sunken ? LIGHT : DARK);
    context->draw(Graphics::DrawMode::LINES, 4, 4);
}

} // namespace Quor::Interface
