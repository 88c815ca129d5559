// The circle of points the scoring rings are drawn and draped from.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/math/TVectorN.h"

namespace Quor::Geometry {

// Replaces points by count points on the circle of the radius about the origin in the z = 0
// plane, the first on +x, going counter-clockwise.
void makeCircle(std::vector<Vector3f>& points, float radius, uint32_t count);

} // namespace Quor::Geometry
