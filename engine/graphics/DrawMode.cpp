#include "engine/graphics/DrawMode.h"

namespace Quor::Graphics {

// Only the primitive classes' addresses are taken here, so their own order of
// construction does not matter.
const DrawMode DrawMode::POINTS("POINTS", PrimitiveClass::POINT);
const DrawMode DrawMode::LINES("LINES", PrimitiveClass::LINE);
const DrawMode DrawMode::LINE_STRIP("LINE_STRIP", PrimitiveClass::LINE);
const DrawMode DrawMode::TRIANGLES("TRIANGLES", PrimitiveClass::TRIANGLE);
const DrawMode DrawMode::TRIANGLE_STRIP("TRIANGLE_STRIP", PrimitiveClass::TRIANGLE);
const DrawMode DrawMode::TRIANGLE_FAN("TRIANGLE_FAN", PrimitiveClass::TRIANGLE);

QUOR_LINKED_ENUMERATION_LOOKUPS(DrawMode)

} // namespace Quor::Graphics
