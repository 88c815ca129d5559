// A block of vertex or index data that belongs to one render context. Buffers are not
// counted: whoever asked the context for one owns it and deletes it.
#pragma once
#include <cstdint>
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"

namespace Quor::Graphics {

class RenderContext;

class ResourceBuffer {
public:
    ResourceBuffer(const ResourceBuffer&) = delete;
    ResourceBuffer& operator=(const ResourceBuffer&) = delete;
    virtual ~ResourceBuffer() = default;

    // False and no effect when the size is unchanged; else stores it and returns true.
    virtual bool setSize(uint32_t bytes);
    virtual const BufferUsage& getUsage() const { return *usage_; }
    // The contents for reading or writing.
    virtual void* lock(const BufferAccess& access) = 0;
    // Ends the access and clears the caller's pointer.
    virtual void unlock(void*& data) = 0;
    // Replaces the whole contents.
    virtual void setRawData(const void* data, uint32_t bytes) = 0;
    // Makes the data the source of the next draws (the context calls it when it makes the
    // buffer current).
    virtual void bind() = 0;
    // count elements from element first: vertices of a vertex buffer, indices of an index one.
    virtual void draw(const DrawMode& mode, uint32_t first, uint32_t count) = 0;

    RenderContext& getRenderContext() const { return renderContext_; }
    uint32_t getSize() const { return size_; }

protected:
    ResourceBuffer(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint)
        : renderContext_(context), size_(bytes), usage_(&usageHint) {}

private:
    RenderContext& renderContext_;
    uint32_t size_;
    const BufferUsage* usage_;
};

} // namespace Quor::Graphics
