#include "engine/interface/Checkbox.h"

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"

namespace Quor::Interface {

namespace {

constexpr uint32_t TICK_BYTES = Checkbox::TICK_VERTICES * 2 * sizeof(float);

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
    Graphics::RenderContext* context = getRenderContext();
    const TBoundingBox<2, int>& b = getBounds();
    if (!context || !b.valid)
        return;
    if (!tick_)
        tick_ = context->createVertexBuffer(TICK_BYTES, Graphics::BufferUsage::STATIC_DRAW,
                                            Graphics::VertexFormat::V2F.getOrdinal());
    void* data = tick_->lock(Graphics::BufferAccess::OVERWRITE);
    if (!data)
        return;
    auto* out = static_cast<float*>(data);
    for (int i = 0; i < TICK_VERTICES; ++i) {
        out[2 * i] = static_cast<float>(b.min[0] + CORNERS[TRIANGLES[i]][0]);
        out[2 * i + 1] = static_cast<float>(b.min[1] + CORNERS[TRIANGLES[i]][1]);
    }
    tick_->unlock(data);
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
