/*
 * Draws indexed primitives, turning the first index into a byte address within the buffer's data.
 */
#include "engine/graphics/opengl/IndexBuffer_OpenGL.h"

#include <GL/gl.h>
#include "engine/graphics/opengl/GLEnums.h"

namespace Quor::Graphics::OpenGL {

void IndexBuffer_OpenGL::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    const char* data = static_cast<const char*>(getData());
    // Without data the address stays null instead of becoming a bare offset.
    if (data)
        data += static_cast<size_t>(first) * getIndexType().getSize();
    glDrawElements(toGLDrawMode(mode), static_cast<GLsizei>(count), toGLIndexType(getIndexType()),
                   data);
}

} // namespace Quor::Graphics::OpenGL
