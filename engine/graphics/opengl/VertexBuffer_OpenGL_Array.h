// A vertex buffer in client memory. Its bind leaves no buffer object bound and points the
// OpenGL render context's client arrays at the block, allocated first when there is none.
#pragma once
#include "engine/graphics/opengl/ResourceBuffer_OpenGL_Array.h"
#include "engine/graphics/opengl/VertexBuffer_OpenGL.h"

namespace Quor::Graphics::OpenGL {

class VertexBuffer_OpenGL_Array : public VertexBuffer_OpenGL, public ResourceBuffer_OpenGL_Array {
public:
    VertexBuffer_OpenGL_Array(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                              uint32_t definitionId)
        : ResourceBuffer(context, bytes, usageHint),
          ResourceBuffer_OpenGL(context, bytes, usageHint, ARRAY_BUFFER_TARGET),
          VertexBuffer_OpenGL(context, bytes, usageHint, definitionId),
          ResourceBuffer_OpenGL_Array(context, bytes, usageHint, ARRAY_BUFFER_TARGET) {}

    void bind() override;
};

} // namespace Quor::Graphics::OpenGL
