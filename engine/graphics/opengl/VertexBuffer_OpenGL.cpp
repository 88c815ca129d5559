/*
 * Draws a range of vertices from whatever arrays are current in OpenGL, so the buffer must be
 * bound before draw.
 */
#include "engine/graphics/opengl/VertexBuffer_OpenGL.h"

#include <GL/gl.h>
#include "engine/graphics/opengl/GLEnums.h"

namespace Quor::Graphics::OpenGL {

void VertexBuffer_OpenGL::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    if (count == 0)
        return;
    glDrawArrays(toGLDrawMode(mode), static_cast<GLint>(first), static_cast<GLsizei>(count));
}

} // namespace Quor::Graphics::OpenGL
