// The type of one value of a vertex element.
#pragma once
#include <cstdint>
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class DataType : public Std::Enumeration<DataType> {
    QUOR_LINKED_ENUMERATION(DataType)

    static const DataType FLOAT;
    static const DataType BYTE;

    uint32_t getSize() const { return size_; }

private:
    DataType(const char* name, uint32_t bytes) : Enumeration(name), size_(bytes) {}

    uint32_t size_;
};

} // namespace Quor::Graphics
