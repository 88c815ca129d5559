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

    uint32_t getMinCount() const { return minCount_; }
    uint32_t getMaxCount() const { return maxCount_; }
    // None for an attribute that takes either type.
    const DataType* getDataType() const { return dataType_; }
    uint32_t getMinUsageIndex() const { return minUsage_; }
    uint32_t getMaxUsageIndex() const { return maxUsage_; }

private:
    VertexAttribute(const char* name, uint32_t countMin, uint32_t countMax, const DataType* type,
                    uint32_t usageMin, uint32_t usageMax)
        : Enumeration(name), minCount_(countMin), maxCount_(countMax), dataType_(type),
          minUsage_(usageMin), maxUsage_(usageMax) {}

    uint32_t minCount_;
    uint32_t maxCount_;
    const DataType* dataType_;
    uint32_t minUsage_;
    uint32_t maxUsage_;
};

} // namespace Quor::Graphics
