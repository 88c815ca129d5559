/*
 * Builds the standard vertex formats with their strides in bytes. Their order has to match the
 * render context's table of OpenGL interleaved formats, which is indexed by ordinal.
 */
#include "engine/graphics/VertexFormat.h"

namespace Quor::Graphics {

const VertexFormat VertexFormat::V2F("V2F", 8);
const VertexFormat VertexFormat::V3F("V3F", 12);
const VertexFormat VertexFormat::C4UB_V2F("C4UB_V2F", 12);
const VertexFormat VertexFormat::C4UB_V3F("C4UB_V3F", 16);
const VertexFormat VertexFormat::C3F_V3F("C3F_V3F", 24);
const VertexFormat VertexFormat::N3F_V3F("N3F_V3F", 24);
// Four colour floats, three normal floats and three position floats: 16 + 12 + 12 = 40.
const VertexFormat VertexFormat::C4F_N3F_V3F("C4F_N3F_V3F", 40);
const VertexFormat VertexFormat::T2F_V3F("T2F_V3F", 20);
const VertexFormat VertexFormat::T2F_C4UB_V3F("T2F_C4UB_V3F", 24);
const VertexFormat VertexFormat::T2F_C3F_V3F("T2F_C3F_V3F", 32);
const VertexFormat VertexFormat::T2F_N3F_V3F("T2F_N3F_V3F", 32);
const VertexFormat VertexFormat::T2F_C4F_N3F_V3F("T2F_C4F_N3F_V3F", 48);
const VertexFormat VertexFormat::UNKNOWN("UNKNOWN", 0);

QUOR_LINKED_ENUMERATION_LOOKUPS(VertexFormat)

} // namespace Quor::Graphics
