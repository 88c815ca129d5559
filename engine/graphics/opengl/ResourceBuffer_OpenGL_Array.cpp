/*
 * Keeps a buffer's contents in one malloc block whose address lock hands out. getBlock allocates
 * on demand, setSize drops the block on growth or a large shrink, and setRawData chains resize,
 * lock, copy and unlock.
 */
#include "engine/graphics/opengl/ResourceBuffer_OpenGL_Array.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

namespace Quor::Graphics::OpenGL {

ResourceBuffer_OpenGL_Array::~ResourceBuffer_OpenGL_Array() { std::free(block_); }

void* ResourceBuffer_OpenGL_Array::getBlock() {
    if (!block_ && getSize() != 0) {
        block_ = std::malloc(getSize());
        if (!block_)
            throw std::bad_alloc();
    }
    return block_;
}

bool ResourceBuffer_OpenGL_Array::setSize(uint32_t bytes) {
    const uint32_t oldSize = getSize();
    if (!ResourceBuffer::setSize(bytes))
        return false;
    // From 100 bytes, a new size of 50 to 100 keeps the block; 49 or 101 frees it.
    if (bytes <= oldSize && bytes >= oldSize / 2)
        return true;
    std::free(block_);
    block_ = nullptr;
    // The context learns a vertex block's address only at bind.
    auto* self = dynamic_cast<VertexBuffer*>(this);
    // bind is virtual, so a vertex buffer's override can allocate the replacement here and give
    // the context its address.
    if (self && getRenderContext().getVertexBuffer() == self)
        bind();
    return true;
}

void ResourceBuffer_OpenGL_Array::bind() {
    if (auto* context = dynamic_cast<RenderContext_OpenGL*>(&getRenderContext()))
        context->bindBuffer(getTarget(), 0);
}

void* ResourceBuffer_OpenGL_Array::lock(const BufferAccess&) { return getBlock(); }

void ResourceBuffer_OpenGL_Array::unlock(void*& data) { data = nullptr; }

void ResourceBuffer_OpenGL_Array::setRawData(const void* data, uint32_t bytes) {
    setSize(bytes);
    void* p = lock(BufferAccess::OVERWRITE);
    // A size of 0 can leave p null, which memcpy must not be given even for no bytes.
    if (bytes != 0)
        std::memcpy(p, data, bytes);
    unlock(p);
}

} // namespace Quor::Graphics::OpenGL
