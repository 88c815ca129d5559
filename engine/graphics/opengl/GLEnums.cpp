/*
 * Turns the engine's draw mode, index type and data type into OpenGL constants by using the
 * ordinal as a table index, so each table has to list its values in ordinal order.
 */
#include "engine/graphics/opengl/GLEnums.h"

#include <GL/gl.h>

namespace Quor::Graphics::OpenGL {

uint32_t toGLDrawMode(const DrawMode& mode) {
    static const GLenum table[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                   GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return table[mode.getOrdinal()];
}

uint32_t toGLIndexType(const IndexType& type) {
    static const GLenum table[] = {GL_UNSIGNED_SHORT, GL_UNSIGNED_INT};
    return table[type.getOrdinal()];
}

uint32_t toGLDataType(const DataType& type) {
    static const GLenum table[] = {GL_FLOAT, GL_UNSIGNED_BYTE};
    return table[type.getOrdinal()];
}

} // namespace Quor::Graphics::OpenGL
