// The element type of an index buffer.
#pragma once
#include <cstdint>
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class IndexType : public Std::Enumeration<IndexType> {
    QUOR_LINKED_ENUMERATION(IndexType)

    static const IndexType UINT16;
    static const IndexType UINT32;

    // Bytes per index: 6 indices take 12 bytes as UINT16 and 24 as UINT32.
    uint32_t getSize() const { return size_; }

private:
    // Private, so outside code can't make a type from a new name and size.
    IndexType(const char* name, uint32_t bytes) : Enumeration(name), size_(bytes) {}

    uint32_t size_;
};

} // namespace Quor::Graphics
