// Blend source and destination factors. NUM_BLEND_FACTORS only counts the eleven factors
// before it; no code passes it as a factor.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class BlendFactor : public Std::Enumeration<BlendFactor> {
    QUOR_LINKED_ENUMERATION(BlendFactor)

    static const BlendFactor ZERO;
    static const BlendFactor ONE;
    static const BlendFactor DESTINATION_COLOR;
    static const BlendFactor SOURCE_COLOR;
    static const BlendFactor ONE_MINUS_DESTINATION_COLOR;
    static const BlendFactor ONE_MINUS_SOURCE_COLOR;
    static const BlendFactor SOURCE_ALPHA;
    static const BlendFactor ONE_MINUS_SOURCE_ALPHA;
    static const BlendFactor DESTINATION_ALPHA;
    static const BlendFactor ONE_MINUS_DESTINATION_ALPHA;
    static const BlendFactor SOURCE_ALPHA_SATURATE;
    static const BlendFactor NUM_BLEND_FACTORS;

private:
    explicit BlendFactor(const char* name) : Enumeration(name) {}
};

} // namespace Quor::Graphics
