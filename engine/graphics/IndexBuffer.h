// A buffer of 16- or 32-bit indices into the current vertex buffer. The typed locks refuse
// the wrong index type before anything is locked.
#pragma once
#include "engine/graphics/IndexType.h"
#include "engine/graphics/ResourceBuffer.h"

namespace Quor::Graphics {

class IndexBuffer : public virtual ResourceBuffer {
public:
    // A buffer that is its context's current index buffer leaves the context with none.
    ~IndexBuffer() override;

    virtual uint16_t* lockUInt16(const BufferAccess& access);
    virtual uint32_t* lockUInt32(const BufferAccess& access);
    // The index data the graphics library reads at draw time.
    virtual void* getData() = 0;

    const IndexType& getIndexType() const { return *indexType_; }
    // Throws std::logic_error "Type mismatch in IndexBuffer::setData()" for another type.
    void checkIndexType(const IndexType& type) const;

protected:
    IndexBuffer(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                const IndexType& type)
        : ResourceBuffer(context, bytes, usageHint), indexType_(&type) {}

private:
    const IndexType* indexType_;
};

} // namespace Quor::Graphics
