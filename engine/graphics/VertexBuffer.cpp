/*
 * Unhooks a buffer from its context on destruction, so the context must outlive it.
 */
#include "engine/graphics/VertexBuffer.h"

#include "engine/graphics/RenderContext.h"

namespace Quor::Graphics {

VertexBuffer::~VertexBuffer() {
    RenderContext& context = getRenderContext();
    if (context.getVertexBuffer() == this)
        context.setVertexBuffer(nullptr);
}

} // namespace Quor::Graphics
