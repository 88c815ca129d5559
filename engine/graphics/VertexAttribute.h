// The use of a vertex element. The count, type and usage-index ranges describe what an
// attribute takes; nothing checks elements against them.
#pragma once
#include <cstdint>
#include "engine/graphics/DataType.h"
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class VertexAttribute : public Std::Enumeration<VertexAttribute> {
    QUOR_LINKED_ENUMERATION(VertexAttribute)

    static const VertexAttribute VERTEX;
    static const VertexAttribute COLOR;
    static const VertexAttribute NORMAL;
    static const VertexAttribute TEXCOORD;

    uint32_t getMinCount() const { return minCount; }
    uint32_t getMaxCount() const { return maxCount; }
    // None for an attribute that takes either type.
    const DataType* getDataType() const { return dataType; }
    uint32_t getMinUsageIndex() const { return minUsage; }
    uint32_t getMaxUsageIndex() const { return maxUsage; }

private:
    VertexAttribute(const char* name, uint32_t countMin, uint32_t countMax, const DataType* type,
                    uint32_t usageMin, uint32_t usageMax)
        : Enumeration(name), minCount(countMin), maxCount(countMax), dataType(type),
          minUsage(usageMin), maxUsage(usageMax) {}

    uint32_t minCount;
    uint32_t maxCount;
    const DataType* dataType;
    uint32_t minUsage;
    uint32_t maxUsage;
};

} // namespace Quor::Graphics
