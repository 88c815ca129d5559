// The usage hint a buffer is made with; client-memory buffers keep it but do not act on it.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class BufferUsage : public Std::Enumeration<BufferUsage> {
    QUOR_LINKED_ENUMERATION(BufferUsage)

    static const BufferUsage STREAM_DRAW;
    static const BufferUsage STREAM_READ;
    static const BufferUsage STREAM_COPY;
    static const BufferUsage STATIC_DRAW;
    static const BufferUsage STATIC_READ;
    static const BufferUsage STATIC_COPY;
    static const BufferUsage DYNAMIC_DRAW;
    static const BufferUsage DYNAMIC_READ;
    static const BufferUsage DYNAMIC_COPY;

private:
    explicit BufferUsage(const char* name) : Enumeration(name) {}
};

} // namespace Quor::Graphics
