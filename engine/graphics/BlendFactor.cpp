/*
 * Defines the blend factors as named constants; the class adds no data of its own to the name.
 */
#include "engine/graphics/BlendFactor.h"

namespace Quor::Graphics {

const BlendFactor BlendFactor::ZERO("ZERO");
const BlendFactor BlendFactor::ONE("ONE");
// Colour factors work per channel: a destination red of 0.25 gives 0.25 here and 0.75 in the
// ONE_MINUS form.
const BlendFactor BlendFactor::DESTINATION_COLOR("DESTINATION_COLOR");
const BlendFactor BlendFactor::SOURCE_COLOR("SOURCE_COLOR");
const BlendFactor BlendFactor::ONE_MINUS_DESTINATION_COLOR("ONE_MINUS_DESTINATION_COLOR");
const BlendFactor BlendFactor::ONE_MINUS_SOURCE_COLOR("ONE_MINUS_SOURCE_COLOR");
const BlendFactor BlendFactor::SOURCE_ALPHA("SOURCE_ALPHA");
const BlendFactor BlendFactor::ONE_MINUS_SOURCE_ALPHA("ONE_MINUS_SOURCE_ALPHA");
const BlendFactor BlendFactor::DESTINATION_ALPHA("DESTINATION_ALPHA");
const BlendFactor BlendFactor::ONE_MINUS_DESTINATION_ALPHA("ONE_MINUS_DESTINATION_ALPHA");
const BlendFactor BlendFactor::SOURCE_ALPHA_SATURATE("SOURCE_ALPHA_SATURATE");
const BlendFactor BlendFactor::NUM_BLEND_FACTORS("NUM_BLEND_FACTORS");

QUOR_LINKED_ENUMERATION_LOOKUPS(BlendFactor)

} // namespace Quor::Graphics
