/*
 * Points OpenGL's vertex arrays at client memory; target 0 is bound first, since with a buffer
 * object bound OpenGL takes pointers as offsets.
 */
#include "engine/graphics/opengl/VertexBuffer_OpenGL_Array.h"

#include "engine/graphics/opengl/RenderContext_OpenGL.h"

namespace Quor::Graphics::OpenGL {

void VertexBuffer_OpenGL_Array::bind() {
    auto* context = dynamic_cast<RenderContext_OpenGL*>(&getRenderContext());
    if (!context)
        return;
    context->bindBuffer(ARRAY_BUFFER_TARGET, 0);
    context->setVertexData(getVertexDefinition(), getBlock(), false);
}

} // namespace Quor::Graphics::OpenGL
