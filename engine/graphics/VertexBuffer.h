// A buffer of vertices laid out by one vertex definition: a standard format's ordinal or an
// id from RenderContext::createVertexDefinition.
#pragma once
#include "engine/graphics/ResourceBuffer.h"

namespace Quor::Graphics {

class VertexBuffer : public virtual ResourceBuffer {
public:
    // A buffer that is its context's current vertex buffer leaves the context with none.
    ~VertexBuffer() override;

    uint32_t getVertexDefinition() const { return vertexDefinition_; }

protected:
    VertexBuffer(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                 uint32_t definitionId)
        : ResourceBuffer(context, bytes, usageHint), vertexDefinition_(definitionId) {}

private:
    uint32_t vertexDefinition_;
};

} // namespace Quor::Graphics
