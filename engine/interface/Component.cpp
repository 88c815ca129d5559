/*
 * Gives interface elements their shared state and drawing. Changes of bounds or of the background
 * and frame flags rebuild one vertex buffer holding quad and frame, and the render steps draw
 * parts of it. Setters return early when nothing changes, so their hooks and rebuilds run for real
 * changes only. Without a render context the drawing and buffer functions do nothing, apart from
 * dropping the decoration.
 */
#include "engine/interface/Component.h"

#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RectVertices.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Desktop.h"
#include "engine/math/Transform.h"

#include <cstring>

namespace Quor::Interface {

namespace {
// Automatic ids count down from -1, so they never meet the positive ids the program sets.
int nextId = -1;

constexpr uint32_t DECORATION_BYTES = Component::DECORATION_VERTICES * 2 * sizeof(float);
} // namespace

// Both decoration flags start false, so this first rebuild makes no buffer.
Component::Component(Desktop* desktop) : desktop_(desktop), id_(nextId--) { rebuildDecoration(); }

Component::~Component() = default;

Graphics::RenderContext* Component::getRenderContext() const {
    Graphics::RenderTarget* target = desktop_ ? desktop_->getRenderTarget() : nullptr;
    return target ? target->getRenderContext() : nullptr;
}

void Component::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    onVisibilityChanged();
}

void Component::render() {
    if (visible_ && bounds_.valid)
        onRender();
}

void Component::setBounds(const TBoundingBox<2, int>& bounds) {
    // This also ends a recursion: onBoundsChanged calls layout, and a layout may call setBounds
    // again with an adjusted box. Once the box stays the same, the chain stops here.
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    onBoundsChanged();
}

void Component::clientToDesktop(Vector2i& point) const {
    if (const Component* parent = getParent())
        parent->clientToDesktop(point);
}

void Component::desktopToClient(Vector2i& point) const {
    if (const Component* parent = getParent())
        parent->desktopToClient(point);
}

void Component::onMouseMove(const Vector2i&, const Vector2i&) {}

bool Component::onMouseButton(const Input::MouseButtonEvent&) { return false; }

bool Component::onKeyReleased(ModifierMask, const Input::KeyEnumeration&) { return false; }

bool Component::onKeyPressed(ModifierMask, const Input::KeyEnumeration&) { return false; }

bool Component::onCharacter(ModifierMask, char) { return false; }

void Component::onBoundsChanged() {
    // The layout may still move the element, so the decoration is built after it, from the final
    // bounds.
    layout();
    rebuildDecoration();
}

void Component::onRender() {
    Graphics::RenderContext* context = getRenderContext();
    if (!context)
        return;
    context->setBlendFunction(Graphics::BlendFactor::SOURCE_ALPHA,
                              Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    if (Graphics::LineState* lines = context->getLineState())
        lines->setWidth(1.0f);
    renderBackground();
    renderContent();
    renderOverlay();
}

void Component::renderBackground() {
    Graphics::RenderContext* context = getRenderContext();
    if (backgroundVisible_ && decoration_ && context) {
        context->setColor(backgroundColour_[0], backgroundColour_[1], backgroundColour_[2],
                          backgroundColour_[3]);
        context->setVertexBuffer(decoration_.get());
        context->setIndexBuffer(nullptr);
        // Vertices 0 to 5 are the quad's two triangles; the frame's lines start at vertex 6.
        drawFill(0, 6);
    }
    if (frameVisible_ && !frameOnTop_)
        drawFrame();
}

void Component::renderOverlay() {
    if (frameVisible_ && frameOnTop_)
        drawFrame();
}

void Component::drawFill(uint32_t first, uint32_t count) {
    Graphics::RenderContext* context = getRenderContext();
    if (!context)
        return;
    // A fill from 10 to 20 gets its edges at 9.5 and 19.5 and so covers the ten pixels centred on
    // 10 to 19.
    const Transform nudge(Vector3f(-0.5f, -0.5f, 0.0f));
    context->pushTransform(Graphics::MatrixMode::VIEW, nudge);
    context->draw(Graphics::DrawMode::TRIANGLES, first, count);
    context->popTransform(Graphics::MatrixMode::VIEW, nudge);
}

void Component::drawFrame() {
    Graphics::RenderContext* context = getRenderContext();
    if (!decoration_ || !context)
        return;
    // Asked through the virtual getter, so a derived class can choose the colour by its state.
    const Colour& colour = getFrameColour();
    context->setColor(colour[0], colour[1], colour[2], colour[3]);
    context->setVertexBuffer(decoration_.get());
    context->setIndexBuffer(nullptr);
    context->draw(Graphics::DrawMode::LINES, 6, 8);
}

// Each ancestor's min corner is added to both corners, which keeps the size. A box from (5, 5) to
// (15, 15) in a parent at (100, 50) becomes (105, 55) to (115, 65).
TBoundingBox<2, int> Component::getAbsoluteBounds() const {
    TBoundingBox<2, int> box = bounds_;
    for (const Component* up = getParent(); up; up = up->getParent()) {
        box.min += up->getBounds().min;
        box.max += up->getBounds().min;
    }
    return box;
}

void Component::setBackgroundVisible(bool visible) {
    if (visible == backgroundVisible_)
        return;
    backgroundVisible_ = visible;
    rebuildDecoration();
}

void Component::setFrameVisible(bool visible) {
    if (visible == frameVisible_)
        return;
    frameVisible_ = visible;
    rebuildDecoration();
}

void Component::writeVertices(std::unique_ptr<Graphics::VertexBuffer>& buffer, const float* xy,
                              uint32_t vertexCount) const {
    Graphics::RenderContext* context = getRenderContext();
    if (!context)
        return;
    const uint32_t bytes = vertexCount * 2 * sizeof(float);
    // The first call fixes the buffer's size. Later calls reuse it, so they must not pass more
    // vertices than that one did.
    if (!buffer)
        buffer = context->createVertexBuffer(bytes, Graphics::BufferUsage::STATIC_DRAW,
                                             Graphics::VertexFormat::V2F.getOrdinal());
    void* data = buffer->lock(Graphics::BufferAccess::OVERWRITE);
    // A failed lock leaves nothing to write to or unlock; the buffer itself is kept.
    if (!data)
        return;
    std::memcpy(data, xy, bytes);
    buffer->unlock(data);
}

void Component::rebuildDecoration() {
    Graphics::RenderContext* context = getRenderContext();
    if ((!backgroundVisible_ && !frameVisible_) || !bounds_.valid || !context) {
        // Drops the buffer, so a null decoration tells the drawing functions that there is nothing
        // to draw.
        decoration_.reset();
        return;
    }
    if (!decoration_)
        decoration_ =
            context->createVertexBuffer(DECORATION_BYTES, Graphics::BufferUsage::STATIC_DRAW,
                                        Graphics::VertexFormat::V2F.getOrdinal());
    // Both parts are always written; the flags only decide what is drawn.
    void* data = decoration_->lock(Graphics::BufferAccess::OVERWRITE);
    if (!data)
        return;
    auto* vertices = static_cast<float*>(data);
    const TBoundingBox<2, int> local = getLocalBounds();
    // The result counts vertices of two floats each. With the quad's 6, the outline starts at
    // float 12, which is the vertex 6 that drawFrame begins with.
    const int triangles = Graphics::buildRectTriangles(local, vertices);
    Graphics::buildRectOutline(local, vertices + 2 * triangles);
    decoration_->unlock(data);
}

} // namespace Quor::Interface
