// An index buffer of the OpenGL render context: it draws elements of the current vertex
// arrays, handing its data address to the library at every draw.
#pragma once
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/opengl/ResourceBuffer_OpenGL.h"

namespace Quor::Graphics::OpenGL {

class IndexBuffer_OpenGL : public IndexBuffer, public virtual ResourceBuffer_OpenGL {
public:
    // glDrawElements from index first; a count of 0 goes to the library unchanged.
    void draw(const DrawMode& mode, uint32_t first, uint32_t count) override;

protected:
    IndexBuffer_OpenGL(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                       const IndexType& type)
        : ResourceBuffer(context, bytes, usageHint),
          ResourceBuffer_OpenGL(context, bytes, usageHint, ELEMENT_ARRAY_BUFFER_TARGET),
          IndexBuffer(context, bytes, usageHint, type) {}
};

} // namespace Quor::Graphics::OpenGL
