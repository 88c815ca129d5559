/*
 * Passes a change of context or target on to makeCurrent and remembers the new pair for the next
 * comparison.
 */
#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"

namespace Quor::Graphics::OpenGL {

bool GraphicsDriver_OpenGL::setCurrent(RenderContext* context, RenderTarget* target) {
    if (context == currentContext_ && target == currentTarget_)
        return true;
    const bool made = makeCurrent(context, target);
    currentContext_ = context;
    currentTarget_ = target;
    return made;
}

} // namespace Quor::Graphics::OpenGL
