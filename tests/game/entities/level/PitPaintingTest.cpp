// The pit painted into a colour map: the triangulation of its border, the point tests it
// rests on, and which texels take the pit's colour and how much of it.
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"
#include "game/entities/level/PitBorder.h"

#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Quor::Transform;
using Quor::Vector2f;
using Quor::Vector3f;
using Border = Vantor::Entities::PitBorder;
using Triangle = Border::Triangle;
using Points = std::vector<Vector2f>;
using Cells = std::set<std::pair<int, int>>; // (row, column)

namespace {

std::vector<uint32_t> indicesOf(const Points& points) {
    std::vector<uint32_t> out(points.size());
    for (uint32_t i = 0; i < out.size(); ++i)
        out[i] = i;
    return out;
}

std::vector<Triangle> triangulate(const Points& points) {
    std::vector<Triangle> out{{9, 9, 9}}; // replaced, never appended to
    Border::triangulatePolygon(points, indicesOf(points), out);
    return out;
}

double signedArea(const Points& p, const Triangle& t) {
    return 0.5 * ((p[t.b][0] - p[t.a][0]) * (p[t.c][1] - p[t.a][1]) -
                  (p[t.c][0] - p[t.a][0]) * (p[t.b][1] - p[t.a][1]));
}

double polygonArea(const Points& p) {
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2f& a = p[i];
        const Vector2f& b = p[(i + 1) % p.size()];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return sum / 2;
}

bool insideAny(const Points& p, const std::vector<Triangle>& triangles, const Vector2f& point) {
    return std::any_of(triangles.begin(), triangles.end(),
                       [&](const Triangle& t) { return Border::pointInTriangle(p, t, point); });
}

// An RGB image of one grey.
Quor::Std::Ref<Quor::Image::SoftwareSurface> greyMap(uint32_t width, uint32_t height,
                                                     uint8_t value = 100) {
    Quor::Std::Ref<Quor::Image::SoftwareSurface> map(
        new Quor::Image::SoftwareSurface(width, height, Quor::Image::FORMAT_R8G8B8));
    std::fill_n(map->getData(), size_t(width) * height * 3, value);
    return map;
}

Cells paintedCells(Quor::Image::SoftwareSurface& map, uint8_t untouched = 100) {
    Cells out;
    const uint8_t* data = map.getData();
    for (uint32_t row = 0; row < map.getHeight(); ++row)
        for (uint32_t column = 0; column < map.getWidth(); ++column)
            if (data[(size_t(row) * map.getWidth() + column) * 3] != untouched)
                out.insert({int(row), int(column)});
    return out;
}

std::vector<Vector3f> border(const Points& points) {
    std::vector<Vector3f> out;
    for (const Vector2f& p : points)
        out.emplace_back(p[0], p[1], 0.0f);
    return out;
}

Cells block(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    Cells out;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            out.insert({r, c});
    return out;
}

const Vector3f PIT_COLOUR(200, 140, 20);

} // namespace

TEST(PitPainting, TheDefaultRectangleGivesTwoTrianglesAndAClockwiseOneNone) {
    const Points rectangle{{-1, 3}, {-1, -3}, {1, -3}, {1, 3}};
    EXPECT_EQ(triangulate(rectangle), (std::vector<Triangle>{{2, 3, 0}, {1, 2, 0}}));
    const Points clockwise{{1, 3}, {1, -3}, {-1, -3}, {-1, 3}};
    EXPECT_TRUE(triangulate(clockwise).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(triangulate({}).empty());
}

// A convex and a concave border, a straight corner and a repeated corner: every triangle
// turns counter-clockwise and together they cover the polygon exactly once.
TEST(PitPainting, BordersAreCutIntoTrianglesThatCoverThemOnce) {
    struct Case {
        const char* what;
        Points border;
        size_t triangles;
        std::vector<Vector2f> inside, outside;
    };
    const Case cases[] = {
        {"an octagon",
         {{1.2f, 1.3f},
          {0.5f, 3.2f},
          {-0.5f, 3.2f},
          {-1.2f, 1.3f},
          {-1.2f, -1.3f},
          {-0.5f, -3.2f},
          {0.5f, -3.2f},
          {1.2f, -1.3f}},
         6,
         {{0.1f, 0.2f}, {0.3f, 3.0f}, {-1.1f, -1.0f}},
         {{1.2f, 3.0f}, {-1.3f, 0}}},
        {"an L",
         {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         4,
         {{0.5f, 0.3f}, {1.5f, 0.4f}, {0.4f, 1.5f}, {1.2f, 0.7f}},
         {{1.5f, 1.5f}, {1.1f, 1.9f}, {1.9f, 1.1f}}},
        {"a U",
         {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         6,
         {{0.5f, 2.5f}, {2.5f, 2.5f}, {1.5f, 0.5f}},
         {{1.5f, 2.0f}, {1.5f, 1.2f}}},
        // The straight corner is never an ear: it is left over on the square's edge.
        {"a straight corner",
         {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
         2,
         {{1.0f, 0.3f}, {0.3f, 1.7f}},
         {{1.0f, -0.1f}}},
    };
    for (const Case& c : cases) {
        const std::vector<Triangle> triangles = triangulate(c.border);
        EXPECT_EQ(triangles.size(), c.triangles) << c.what;
        double area = 0;
        for (const Triangle& t : triangles) {
            EXPECT_GT(signedArea(c.border, t), 0.0) << c.what;
            area += signedArea(c.border, t);
        }
        EXPECT_NEAR(area, polygonArea(c.border), 1e-5) << c.what;
        for (const Vector2f& p : c.inside)
            EXPECT_TRUE(insideAny(c.border, triangles, p)) << c.what << " " << p[0] << "," << p[1];
        for (const Vector2f& p : c.outside)
            EXPECT_FALSE(insideAny(c.border, triangles, p)) << c.what << " " << p[0] << "," << p[1];
    }
    // A corner given twice has no direction to turn: the cut ends, but it ends.
    const Points repeated{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_LE(triangulate(repeated).size(), 3u);
}

TEST(PitPainting, PointsAreStrictlyInsideAndSidesAreTakenWithATolerance) {
    const Points p{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.25f, 0.25f}, {0.5f, 0}, {0, 2}, {1, 5e-7f}};
    const Triangle ccw{0, 1, 2}, cw{0, 2, 1};
    EXPECT_TRUE(Border::pointInTriangle(p, ccw, p[4]));
    EXPECT_FALSE(Border::pointInTriangle(p, cw, p[4]));
    EXPECT_FALSE(Border::pointInTriangle(p, ccw, p[5])); // on an edge
    EXPECT_FALSE(Border::pointInTriangle(p, ccw, p[0])); // a corner
    EXPECT_FALSE(Border::pointInTriangle(p, ccw, p[3]));

    struct Case {
        uint32_t point, s, t;
        int side;
    };
    const Case sides[] = {
        {3, 0, 1, 2}, // above a flat line
        {4, 1, 3, 0}, // left of a steep one
        {3, 0, 2, 2}, // right of the vertical through (0, 0)
        {5, 0, 1, 1}, // on it
        {7, 0, 1, 1}, // within the tolerance
        {3, 1, 1, 1}, // a line of no length
        {6, 0, 3, 0}, // a diagonal: judged along x, (0, 2) lies left of it
    };
    for (const Case& c : sides)
        EXPECT_EQ(Border::sideOfLine(p, c.point, c.s, c.t), c.side)
            << c.point << " against " << c.s << "-" << c.t;
}

TEST(PitPainting, APaintedTexelTakesSixtyPercentOfThePitColour) {
    auto map = greyMap(8, 8);
    Border::paintPit(*map, border({{-1.5f, 0.5f}, {-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}}),
                     Transform(), Vector2f(8, 8), PIT_COLOUR);
    const uint8_t* texel = map->getData() + (size_t(3) * 8 + 3) * 3;
    EXPECT_EQ(texel[0], 160);
    EXPECT_EQ(texel[1], 124);
    EXPECT_EQ(texel[2], 52);

    // Colours past the byte range stay in it.
    auto bright = greyMap(8, 8, 250);
    Border::paintPit(*bright, border({{-1.5f, 0.5f}, {-1.5f, -0.5f}, {1.5f, -0.5f}}), Transform(),
                     Vector2f(8, 8), Vector3f(400, -100, 255));
    const uint8_t* clamped = bright->getData() + (size_t(3) * 8 + 2) * 3;
    EXPECT_EQ(clamped[0], 255);
    EXPECT_EQ(clamped[1], 40);
    EXPECT_EQ(clamped[2], 253);
}

// One texel a metre: which texels a pit of each shape and placement paints.
TEST(PitPainting, ExactlyTheTexelsUnderThePitArePainted) {
    const Points bar{{-1.5f, 0.5f}, {-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}};
    Points barClockwise(bar.rbegin(), bar.rend());
    Transform turned;
    turned.setRotation(Quor::TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 1)));
    turned.setTranslation(Vector3f(2, 0, 0));
    Transform atTheEdge(Vector3f(4, 0, 0));
    Transform beyond(Vector3f(20, 20, 0));
    struct Case {
        const char* what;
        Points border;
        Transform placement;
        Cells painted;
    };
    const Case cases[] = {
        {"a bar", bar, Transform(), block(3, 4, 2, 5)},
        {"the bar turned upright and moved right", bar, turned, block(2, 5, 5, 6)},
        {"the bar half off the field", bar, atTheEdge, block(3, 4, 6, 7)},
        {"the bar off the field", bar, beyond, {}},
        // Without triangles only the texels holding a corner are painted.
        {"the bar clockwise", barClockwise, Transform(), {{3, 2}, {4, 2}, {3, 5}, {4, 5}}},
        {"two corners", {{-1.5f, 0.5f}, {1.5f, -0.5f}}, Transform(), {{4, 2}, {3, 5}}},
    };
    for (const Case& c : cases) {
        auto map = greyMap(8, 8);
        Border::paintPit(*map, border(c.border), c.placement, Vector2f(8, 8), PIT_COLOUR);
        EXPECT_EQ(paintedCells(*map), c.painted) << c.what;
    }
}

// A field of 20 x 10 over 128 x 128 texels has texels of 0.15625 by 0.078125: the columns
// follow the texel width, the rows the height.
TEST(PitPainting, TexelsFollowTheFieldExtentOnEachAxis) {
    const Points patch{{0.2f, 0.3f}, {0.2f, 0.2f}, {0.7f, 0.2f}, {0.7f, 0.3f}};
    struct Case {
        uint32_t width, height;
        Cells painted;
    };
    const Case cases[] = {
        {128, 128, block(66, 67, 65, 68)},
        {256, 128, block(66, 67, 130, 136)},
    };
    for (const Case& c : cases) {
        auto map = greyMap(c.width, c.height);
        Border::paintPit(*map, border(patch), Transform(), Vector2f(20, 10), PIT_COLOUR);
        EXPECT_EQ(paintedCells(*map), c.painted) << c.width << " x " << c.height;
    }
}

TEST(PitPainting, OnlyAnRGBMapIsPainted) {
    Quor::Std::Ref<Quor::Image::SoftwareSurface> grey(
        new Quor::Image::SoftwareSurface(8, 8, Quor::Image::FORMAT_GREY8));
    EXPECT_EQ(QuorTest::thrownText([&] {
                  Border::paintPit(*grey, border({{0, 0}, {1, 0}, {0, 1}}), Transform(),
                                   Vector2f(8, 8), PIT_COLOUR);
              }),
              "The colour map is not 8-bit red, green, blue");
    auto empty = greyMap(0, 0);
    Border::paintPit(*empty, border({{0, 0}, {1, 0}, {0, 1}}), Transform(), Vector2f(8, 8),
                     PIT_COLOUR);
}
