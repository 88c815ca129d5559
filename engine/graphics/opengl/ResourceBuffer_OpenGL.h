// A buffer of the OpenGL render context: it knows the buffer-object target its data would
// be bound on (vertex data or element indices).
#pragma once
#include <cstdint>
#include "engine/graphics/ResourceBuffer.h"

namespace Quor::Graphics::OpenGL {

class ResourceBuffer_OpenGL : public virtual ResourceBuffer {
public:
    static constexpr uint32_t ARRAY_BUFFER_TARGET = 0x8892;         // GL_ARRAY_BUFFER_ARB
    static constexpr uint32_t ELEMENT_ARRAY_BUFFER_TARGET = 0x8893; // GL_ELEMENT_ARRAY_BUFFER_ARB

    uint32_t getTarget() const { return target_; }

protected:
    ResourceBuffer_OpenGL(RenderContext& context, uint32_t bytes, const BufferUsage& usageHint,
                          uint32_t bindingTarget)
        : ResourceBuffer(context, bytes, usageHint), target_(bindingTarget) {}

private:
    uint32_t target_;
};

} // namespace Quor::Graphics::OpenGL
