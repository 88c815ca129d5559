// Buffer contents in client memory: one block from the C heap, made on first need, handed
// to the graphics library as a plain pointer. Locking never copies.
#pragma once
#include "engine/graphics/opengl/ResourceBuffer_OpenGL.h"

namespace Quor::Graphics::OpenGL {

class ResourceBuffer_OpenGL_Array : public virtual ResourceBuffer_OpenGL {
public:
    ~ResourceBuffer_OpenGL_Array() override;

    // Keeps the block and its contents only when the new size lies within [old / 2, old];
    // otherwise the block goes and the next access allocates the new size. A current vertex
    // buffer whose block went is bound again, so the context never keeps a freed address.
    bool setSize(uint32_t bytes) override;
    // The block, allocated at the size when there is none yet; null for a size of 0. The
    // access is not looked at.
    void* lock(const BufferAccess& access) override;
    void unlock(void*& data) override;
    void setRawData(const void* data, uint32_t bytes) override;
    // No buffer object on the buffer's target: the block itself is the data.
    void bind() override;

protected:
    ResourceBuffer_OpenGL_Array(RenderContext& context, uint32_t bytes,
                                const BufferUsage& usageHint, uint32_t bindingTarget)
        : ResourceBuffer(context, bytes, usageHint),
          ResourceBuffer_OpenGL(context, bytes, usageHint, bindingTarget) {}

    // The get-or-allocate step shared by lock, the index data and the vertex bind.
    void* getBlock();
    bool hasBlock() const { return block_ != nullptr; }

private:
    void* block_ = nullptr;
};

} // namespace Quor::Graphics::OpenGL
