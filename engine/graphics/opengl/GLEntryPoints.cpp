/*
 * The table is built on the first call, with every pointer null.
 */
#include "engine/graphics/opengl/GLEntryPoints.h"

namespace Quor::Graphics::OpenGL {

GLEntryPoints& theGLEntryPoints() {
    static GLEntryPoints entryPoints;
    return entryPoints;
}

} // namespace Quor::Graphics::OpenGL
