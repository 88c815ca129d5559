/*
 * Tests points against triangles, segments and planes, cuts edges and outlines with a plane, and
 * derives boxes and normals. The plane tests share one signed distance, n . x - d: its sign picks
 * the side and a ratio of two distances places a crossing. Nothing is kept between calls.
 */
#include "game/entities/physics/Collision.h"

#include <cmath>

namespace Vantor::Entities {

using Quor::Vector3f;

namespace {

float signedDistance(const Plane& plane, const Vector3f& p) {
    return plane.a * p[0] + plane.b * p[1] + plane.c * p[2] - plane.d;
}

constexpr float ON_PLANE = 1e-6f;

} // namespace

bool pointInTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f&) {
    // The diagonal runs either down to the right or up to the left, and each case orders the box
    // limits its own way. Heights are ignored.
    if (b[0] > a[0]) {
        if (!(a[0] <= p[0] && p[0] <= b[0] && b[1] <= p[1] && p[1] <= a[1]))
            return false;
    } else if (!(b[0] <= p[0] && p[0] <= a[0] && a[1] <= p[1] && p[1] <= b[1])) {
        return false;
    }
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    // With a = (0, 1) and b = (1, 0), p = (0.75, 0.75) gives 0.5 and is inside; p = (0.25, 0.25)
    // gives -0.5 and is not.
    return -ey * (p[0] - a[0]) + ex * (p[1] - a[1]) >= 0.0f;
}

bool pointNearSegment(const Vector3f& p, const Vector3f& start, const Vector3f& end, float radius) {
    const Vector3f e = end - start, q = p - start;
    const float eq = e.dot(q), ee = e.dot(e);
    if (eq > ee)
        return false;
    const float k = eq / ee;
    Vector3f off = q;
    off.subtractScaled(e, k);
    return radius * radius > off.lengthSquared();
}

Quor::BoundingBox3f sphereBox(const BoundingSphere& sphere) {
    if (!sphere.valid)
        return Quor::BoundingBox3f();
    const Vector3f r(sphere.radius, sphere.radius, sphere.radius);
    return Quor::BoundingBox3f(sphere.centre - r, sphere.centre + r);
}

int planeSide(const Plane& plane, const Vector3f& p) {
    const float s = signedDistance(plane, p);
    if (s > ON_PLANE)
        return 2;
    if (s >= -ON_PLANE)
        return 1;
    return 0;
}

float segmentPlaneIntersection(const Plane& plane, Vector3f& out, const Vector3f& p0,
                               const Vector3f& p1) {
    const float s0 = signedDistance(plane, p0), s1 = signedDistance(plane, p1);
    // The ends must have different distances, or the divisor is zero. Distances of 3 and -1 give 3
    // / 4 = 0.75.
    const float k = s0 / (s0 - s1);
    out = p0;
    out.addScaled(p1 - p0, k);
    return k;
}

bool polygonPlaneCrossing(const Vector3f* points, uint32_t count, const Plane& plane,
                          Vector3f& first, Vector3f& second) {
    if (count == 0)
        return false;
    Vector3f* outputs[2] = {&first, &second};
    int written = 0;
    uint32_t previous = count - 1;
    int previousSide = planeSide(plane, points[previous]);
    for (uint32_t i = 0; i < count; ++i) {
        const int side = planeSide(plane, points[i]);
        // A corner on the plane is reported once, as the start of its outgoing edge; the edge
        // leading into it adds nothing.
        if (previousSide == 1)
            *outputs[written++] = points[previous];
        else if (side != 1 && side != previousSide)
            segmentPlaneIntersection(plane, *outputs[written++], points[previous], points[i]);
        if (written == 2)
            return true;
        previous = i;
        previousSide = side;
    }
    return false;
}

bool triangleNormal(const Vector3f& a, const Vector3f& b, const Vector3f& c, Vector3f& out) {
    Vector3f m;
    m.setCross(c - b, a - b);
    const float m2 = m.lengthSquared();
    // |m| is twice the area, so triangles below about 0.0005 fail, as does NaN.
    if (!(m2 >= 1e-6f))
        return false;
    out = m * (1.0f / std::sqrt(m2));
    return true;
}

} // namespace Vantor::Entities
