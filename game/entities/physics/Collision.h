// The small geometric tests of the horseshoe physics and of the shadows laid on the
// terrain. Planes here are {normal n, offset d} holding the points with n . x = d, the
// height field's convention; the contact records keep the opposite sign.
#pragma once
#include "engine/geometry/HeightField.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TVectorN.h"

#include <cstdint>

namespace Vantor::Entities {

struct BoundingSphere {
    bool valid = false;
    Quor::Vector3f centre;
    float radius = 0.0f;
};

using Plane = Quor::Geometry::HeightField::Plane;

// Whether p lies in the ground triangle a, b, (c): within the x-y box of the diagonal a-b
// and on or to the left of it. The height field hands out every triangle with the ends of
// its cell's diagonal first; c is not needed.
bool pointInTriangle(const Quor::Vector3f& p, const Quor::Vector3f& a, const Quor::Vector3f& b,
                     const Quor::Vector3f& c);

// Whether p lies closer than radius to the line through start and end without lying past
// end (a point before start is not refused).
bool pointNearSegment(const Quor::Vector3f& p, const Quor::Vector3f& start,
                      const Quor::Vector3f& end, float radius);

// The box around a valid sphere; an invalid box otherwise.
Quor::BoundingBox3f sphereBox(const BoundingSphere& sphere);

// Which side of the plane p lies on: 2 in front, 1 on it (within 1e-6), 0 behind.
int planeSide(const Plane& plane, const Quor::Vector3f& p);

// Where the segment p0-p1 crosses the plane, in out; the fraction along the segment.
float segmentPlaneIntersection(const Plane& plane, Quor::Vector3f& out, const Quor::Vector3f& p0,
                               const Quor::Vector3f& p1);

// The first two places where the closed outline of the convex polygon meets the plane: a
// corner on the plane, or a crossing of an edge whose ends lie on opposite sides, walking
// from the edge that ends at the first point. False with fewer than two.
bool polygonPlaneCrossing(const Quor::Vector3f* points, uint32_t count, const Plane& plane,
                          Quor::Vector3f& first, Quor::Vector3f& second);

// The unit normal of the triangle a, b, c, ((c - b) x (a - b)) / |...|; false, and out
// untouched, for a triangle too thin to have one.
bool triangleNormal(const Quor::Vector3f& a, const Quor::Vector3f& b, const Quor::Vector3f& c,
                    Quor::Vector3f& out);

} // namespace Vantor::Entities
