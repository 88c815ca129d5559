#include "engine/graphics/opengl/LineState_OpenGL.h"

#include <GL/gl.h>

namespace Quor::Graphics::OpenGL {

void LineState_OpenGL::setWidth(float lineWidth) {
    // A comparison with a NaN counts as a change.
    if (!(lineWidth == getWidth()))
        glLineWidth(lineWidth);
    LineState::setWidth(lineWidth);
}

} // namespace Quor::Graphics::OpenGL
