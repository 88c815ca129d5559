#include "engine/geometry/ModelImpl.h"

#include "engine/base/Engine.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/BackgroundRenderer3D.h"

namespace Quor::Geometry {

Graphics::RenderContext& ModelImpl::renderContext() {
    return *Engine::getInstance()->getRenderContext();
}

void ModelImpl::render() {
    preRender();
    Graphics::RenderContext& context = renderContext();
    context.pushTransform(Graphics::MatrixMode::VIEW, transform_);
    try {
        // A model handed over while the background draws what it was handed would be
        // lost: it is drawn at once instead.
        if (isOpaque() || !Interface::BackgroundRenderer3D::submit(this))
            draw();
    } catch (...) {
        context.popTransform(Graphics::MatrixMode::VIEW, transform_);
        throw;
    }
    context.popTransform(Graphics::MatrixMode::VIEW, transform_);
}

void ModelImpl::renderGeometry() { draw(); }

void ModelImpl::setTransform(const Transform& other) {
    // Absent parts read as the identity, so copying the whole record copies the flag word
    // and, where flags are set, the parts.
    transform_ = other;
}

void ModelImpl::getBounds(const Transform&, TBoundingBox<3, float>& box) const { box.invalidate(); }

} // namespace Quor::Geometry
