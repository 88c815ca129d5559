/*
 * Writes rectangle corners as consecutive x, y float pairs through a small cursor that counts the
 * points, so callers provide room for up to 16 floats for the edge builders and 12 for the
 * triangles.
 */
#include "engine/graphics/RectVertices.h"

namespace Quor::Graphics {

namespace {

struct PointWriter {
    float* out;
    int count = 0;

    void put(int x, int y) {
        out[2 * count] = static_cast<float>(x);
        out[2 * count + 1] = static_cast<float>(y);
        ++count;
    }
    void segment(int xa, int ya, int xb, int yb) {
        put(xa, ya);
        put(xb, yb);
    }
};

} // namespace

int buildRectOutline(const TBoundingBox<2, int>& box, float* out) {
    const int x0 = box.min[0], y0 = box.min[1], x1 = box.max[0], y1 = box.max[1];
    PointWriter w{out};
    w.segment(x0, y0, x1, y0);
    // The max corner lies outside the rectangle, so the bottom and right lines step back by one: a
    // box from (0, 0) to (10, 5) has them at y 4 and x 9.
    w.segment(x0, y1 - 1, x1, y1 - 1);
    w.segment(x0, y0, x0, y1);
    w.segment(x1 - 1, y0, x1 - 1, y1);
    return w.count;
}

int buildRectEdges(const TBoundingBox<2, int>& box, const uint8_t flags[4], uint8_t value,
                   float* out) {
    const int x0 = box.min[0], y0 = box.min[1], x1 = box.max[0], y1 = box.max[1];
    PointWriter w{out};
    if (flags[0] != value)
        w.segment(x0, y0, x1, y0);
    if (flags[1] != value)
        w.segment(x0, y1 - 1, x1, y1 - 1);
    if (flags[2] != value)
        w.segment(x1 - 1, y0, x1 - 1, y1);
    if (flags[3] != value)
        w.segment(x0, y0, x0, y1);
    return w.count;
}

int buildRectTriangles(const TBoundingBox<2, int>& box, float* out) {
    const int x0 = box.min[0], y0 = box.min[1], x1 = box.max[0], y1 = box.max[1];
    PointWriter w{out};
    // Both triangles share the min-to-max diagonal and wind the same way, so face culling treats
    // them alike.
    w.put(x0, y0);
    w.put(x0, y1);
    w.put(x1, y1);
    w.put(x0, y0);
    w.put(x1, y1);
    w.put(x1, y0);
    return w.count;
}

} // namespace Quor::Graphics
