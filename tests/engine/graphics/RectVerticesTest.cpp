/*
 * Checks three functions that turn a box into line or triangle vertices, written as x,y pairs to
 * the caller's array, with the vertex count returned.
 */
#include <gtest/gtest.h>

#include <vector>
#include "engine/graphics/RectVertices.h"

using namespace Quor;
using namespace Quor::Graphics;

namespace {

using Points = std::vector<float>;

const TBoundingBox<2, int> BOX(TVectorN<2, int>(10, 20), TVectorN<2, int>(30, 40));

Points written(const float* out, int count) { return Points(out, out + 2 * count); }

} // namespace

TEST(RectVertices, OutlineEdgesAndTriangles) {
    float out[16];
    int n = buildRectOutline(BOX, out);
    // The far lines lie one inside the maximum: 40 gives y 39, 30 gives x 29.
    EXPECT_EQ(written(out, n),
              (Points{10, 20, 30, 20, 10, 39, 30, 39, 10, 20, 10, 40, 29, 20, 29, 40}));

    n = buildRectTriangles(BOX, out);
    EXPECT_EQ(written(out, n), (Points{10, 20, 10, 40, 30, 40, 10, 20, 30, 40, 30, 20}));

    struct Row {
        uint8_t flags[4];
        uint8_t value;
        Points points;
    };
    // An edge is built when its flag differs from value, in the order top, bottom, right, left.
    // Flags 1,0,0,1 with value 0 give top and left.
    const Row rows[] = {
        {{1, 0, 0, 1}, 0, {10, 20, 30, 20, 10, 20, 10, 40}}, // bevel: top and left
        {{1, 0, 0, 1}, 1, {10, 39, 30, 39, 29, 20, 29, 40}}, // bevel: bottom and right
        {{0, 0, 0, 0}, 0, {}},
        {{0, 0, 0, 0}, 7, {10, 20, 30, 20, 10, 39, 30, 39, 29, 20, 29, 40, 10, 20, 10, 40}},
    };
    for (const Row& row : rows) {
        n = buildRectEdges(BOX, row.flags, row.value, out);
        EXPECT_EQ(written(out, n), row.points);
    }
}
