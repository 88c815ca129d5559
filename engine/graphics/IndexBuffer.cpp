/*
 * Guards typed access to index data by checking the index type before locking, and detaches a
 * dying buffer from its context.
 */
#include "engine/graphics/IndexBuffer.h"

#include <stdexcept>
#include "engine/graphics/RenderContext.h"

namespace Quor::Graphics {

IndexBuffer::~IndexBuffer() {
    RenderContext& context = getRenderContext();
    // Another buffer may be current by now, and that one must stay set.
    if (context.getIndexBuffer() == this)
        context.setIndexBuffer(nullptr);
}

uint16_t* IndexBuffer::lockUInt16(const BufferAccess& access) {
    checkIndexType(IndexType::UINT16);
    return static_cast<uint16_t*>(lock(access));
}

uint32_t* IndexBuffer::lockUInt32(const BufferAccess& access) {
    checkIndexType(IndexType::UINT32);
    return static_cast<uint32_t*>(lock(access));
}

void IndexBuffer::checkIndexType(const IndexType& type) const {
    // Compares addresses, not names or sizes, so a type must be the same static object to match.
    if (indexType_ != &type)
        throw std::logic_error("Type mismatch in IndexBuffer::setData()");
}

} // namespace Quor::Graphics
