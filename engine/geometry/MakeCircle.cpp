/*
 * Spaces points evenly by angle; the start is not repeated at the end, so a closed outline needs a
 * last-to-first edge.
 */
#include "engine/geometry/MakeCircle.h"

#include <cmath>

namespace Quor::Geometry {

void makeCircle(std::vector<Vector3f>& points, float radius, uint32_t count) {
    points.clear();
    points.reserve(count);
    if (count == 0)
        return;
    // A count of 4 gives a step of about 1.5708, a quarter turn.
    const float step = 6.2831855f / static_cast<float>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * step;
        points.push_back(Vector3f(radius * std::cos(angle), radius * std::sin(angle), 0.0f));
    }
}

} // namespace Quor::Geometry
