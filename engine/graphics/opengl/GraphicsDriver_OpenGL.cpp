#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"

namespace Quor::Graphics::OpenGL {

bool GraphicsDriver_OpenGL::setCurrent(RenderContext* context, RenderTarget* target) {
    if (context == currentContext && target == currentTarget)
        return true;
    const bool made = makeCurrent(context, target);
    currentContext = context;
    currentTarget = target;
    return made;
}

} // namespace Quor::Graphics::OpenGL
