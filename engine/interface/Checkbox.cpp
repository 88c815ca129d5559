#include "engine/interface/Checkbox.h"

#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"

namespace Quor::Interface {

namespace {

// The tick's corners from the box's min corner (y down): a short stroke down to the right
// and a long one up to the right, as triangles (P0 P1 P2), (P0 P2 P3), (P3 P2 P4),
// (P3 P4 P5), each running counter-clockwise on the screen.
constexpr int CORNERS[6][2] = {{3, 4}, {3, 6}, {5, 8}, {5, 6}, {10, 3}, {10, 1}};
constexpr int TRIANGLES[Checkbox::TICK_VERTICES] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};

} // namespace

Checkbox::Checkbox(Desktop* desktop, const Vector2i& position)
    : Component(desktop), StateButton(desktop, position) {
    setFrameVisible(true);
    setToggle(true);
    buildTick();
}

Checkbox::~Checkbox() = default;

void Checkbox::onBoundsChanged() {
    StateButton::onBoundsChanged();
    buildTick();
}

void Checkbox::buildTick() {
    const TBoundingBox<2, int>& b = getBounds();
    if (!b.valid)
        return;
    float vertices[TICK_VERTICES * 2];
    for (int i = 0; i < TICK_VERTICES; ++i) {
        vertices[2 * i] = static_cast<float>(b.min[0] + CORNERS[TRIANGLES[i]][0]);
        vertices[2 * i + 1] = static_cast<float>(b.min[1] + CORNERS[TRIANGLES[i]][1]);
    }
    writeVertices(tick_, vertices, TICK_VERTICES);
}

void Checkbox::renderContent() {
    StateButton::renderContent();
    Graphics::RenderContext* context = getRenderContext();
    if (!isChecked() || !context || !tick_)
        return;
    const Colour colour = getCheckColour();
    context->setColor(colour[0], colour[1], colour[2], colour[3]);
    context->setVertexBuffer(tick_.get());
    context->setIndexBuffer(nullptr);
    drawFill(0, TICK_VERTICES);
}

} // namespace Quor::Interface
