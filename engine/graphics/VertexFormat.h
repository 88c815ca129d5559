// The standard interleaved vertex layouts. Each has a standard vertex definition that every
// render context registers; a definition id below the number of formats is read as a format
// ordinal, so "UNKNOWN" comes last and the real layouts keep the ordinals 0 to 11.
#pragma once
#include <cstdint>
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class VertexFormat : public Std::Enumeration<VertexFormat> {
    QUOR_LINKED_ENUMERATION(VertexFormat)

    static const VertexFormat V2F;
    static const VertexFormat V3F;
    static const VertexFormat C4UB_V2F;
    static const VertexFormat C4UB_V3F;
    static const VertexFormat C3F_V3F;
    static const VertexFormat N3F_V3F;
    static const VertexFormat C4F_N3F_V3F;
    static const VertexFormat T2F_V3F;
    static const VertexFormat T2F_C4UB_V3F;
    static const VertexFormat T2F_C3F_V3F;
    static const VertexFormat T2F_N3F_V3F;
    static const VertexFormat T2F_C4F_N3F_V3F;
    static const VertexFormat UNKNOWN;

    // Bytes per vertex.
    uint32_t getStride() const { return stride_; }

private:
    VertexFormat(const char* name, uint32_t bytes) : Enumeration(name), stride_(bytes) {}

    uint32_t stride_;
};

} // namespace Quor::Graphics
