// A vertex buffer of the OpenGL render context: it draws its vertices as arrays.
#pragma once
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/opengl/ResourceBuffer_OpenGL.h"

namespace Quor::Graphics::OpenGL {

class VertexBuffer_OpenGL : public VertexBuffer, public virtual ResourceBuffer_OpenGL {
public:
    // Nothing for a count of 0; else glDrawArrays.
    void draw(const DrawMode& mode, uint32_t first, uint32_t count) override;

protected:
    VertexBuffer_OpenGL(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                        uint32_t definitionId)
        : ResourceBuffer(context, bytes, usageHint),
          ResourceBuffer_OpenGL(context, bytes, usageHint, ARRAY_BUFFER_TARGET),
          VertexBuffer(context, bytes, usageHint, definitionId) {}
};

} // namespace Quor::Graphics::OpenGL
