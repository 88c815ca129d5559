// Integer rectangles (max corner exclusive) turned into vertices for the interface's frames,
// bevels and fills. Each point is two floats written into the caller's array; the result is
// the number of points written.
#pragma once
#include <cstdint>
#include "engine/math/TBoundingBox.h"

namespace Quor::Graphics {

// The four edges as line segments for a LINES draw: top, bottom, left, right. 8 points.
int buildRectOutline(const TBoundingBox<2, int>& box, float* out);
// The edges top, bottom, right and left, in that order, each only when its flag byte
// differs from value: with flags {1, 0, 0, 1}, value 0 gives the top and left edges of a
// bevel and value 1 the bottom and right ones. 0 to 8 points.
int buildRectEdges(const TBoundingBox<2, int>& box, const uint8_t flags[4], uint8_t value,
                   float* out);
// Two triangles covering the rectangle for a TRIANGLES draw. 6 points.
int buildRectTriangles(const TBoundingBox<2, int>& box, float* out);

} // namespace Quor::Graphics
