// An index buffer in client memory. Its bind (no buffer object on the element target) is
// the client-memory storage's, which reaches the OpenGL render context.
#pragma once
#include "engine/graphics/opengl/IndexBuffer_OpenGL.h"
#include "engine/graphics/opengl/ResourceBuffer_OpenGL_Array.h"

namespace Quor::Graphics::OpenGL {

class IndexBuffer_OpenGL_Array : public IndexBuffer_OpenGL, public ResourceBuffer_OpenGL_Array {
public:
    // The block, allocated on first need like a lock.
    void* getData() override { return getBlock(); }

    IndexBuffer_OpenGL_Array(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                             const IndexType& type)
        : ResourceBuffer(context, bytes, usageHint),
          ResourceBuffer_OpenGL(context, bytes, usageHint, ELEMENT_ARRAY_BUFFER_TARGET),
          IndexBuffer_OpenGL(context, bytes, usageHint, type),
          ResourceBuffer_OpenGL_Array(context, bytes, usageHint, ELEMENT_ARRAY_BUFFER_TARGET) {}
};

} // namespace Quor::Graphics::OpenGL
