// The OpenGL driver: it remembers which render context is current on which target, so that
// making the same pair current again costs nothing.
#pragma once
#include "engine/graphics/GraphicsDriver.h"

namespace Quor::Graphics::OpenGL {

class GraphicsDriver_OpenGL : public GraphicsDriver {
public:
    // The platform call: the context (none for no context) current on the target (none for
    // no target); its result is passed back.
    virtual bool makeCurrent(RenderContext* context, RenderTarget* target) = 0;

    // makeCurrent unless the pair is current already (then true); the pair is remembered.
    bool setCurrent(RenderContext* context, RenderTarget* target);
    RenderContext* getCurrentRenderContext() const { return currentContext_; }
    RenderTarget* getCurrentRenderTarget() const { return currentTarget_; }

protected:
    GraphicsDriver_OpenGL() : GraphicsDriver("OpenGL") {}

private:
    RenderContext* currentContext_ = nullptr;
    RenderTarget* currentTarget_ = nullptr;
};

} // namespace Quor::Graphics::OpenGL
