// The grid built from a height image: heights, planes, vertex normals, bounds, and the
// point queries (triangle index, height, surface point), checked against a reference
// surface interpolated straight from the samples.
#include "tests/engine/geometry/HeightImages.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

using namespace QuorTest;
using Quor::Image::FORMAT_GREY16;
using Quor::Image::FORMAT_GREY32F;
using Quor::Image::FORMAT_GREY8;
using Quor::Image::FORMAT_R8G8B8;
using Quor::Image::FORMAT_R8G8B8A8;
using QuorTest::thrownText;

namespace {

// Copies the bytes in as they are, without any row padding, so the list must not be longer than
// the image's pixel data. Samples of 16 bits are given low byte first.
Ref<SoftwareSurface> rawImage(uint32_t w, uint32_t h, uint32_t format,
                              const std::vector<uint8_t>& bytes) {
    Ref<SoftwareSurface> image(new SoftwareSurface(w, h, format));
    std::memcpy(image->getData(), bytes.data(), bytes.size());
    return image;
}

} // namespace

TEST(HeightFieldGrid, SamplesOfEveryGreyFormatBecomeHeightsScaledByZ) {
    struct Case {
        const char* name;
        uint32_t format;
        std::vector<uint8_t> bytes; // 2 x 2 pixels
        float values[4];            // grey 0..1
    };
    // The values are each sample over its format's maximum: 51 / 255 = 0.2, and 0x3333 / 65535 =
    // 0.2. Colour becomes the mean of its three channels, so 10, 20, 30 gives 60 / 765.
    const Case cases[] = {
        {"grey 8", FORMAT_GREY8, {0, 51, 255, 102}, {0.0f, 0.2f, 1.0f, 0.4f}},
        {"grey 16",
         FORMAT_GREY16,
         {0, 0, 0xFF, 0xFF, 0x33, 0x33, 0x00, 0x80},
         {0.0f, 1.0f, 0.2f, 32768.0f / 65535.0f}},
        {"colour 24",
         FORMAT_R8G8B8,
         {255, 255, 255, 10, 20, 30, 0, 0, 0, 255, 0, 0},
         {1.0f, 60.0f / 765.0f, 0.0f, 255.0f / 765.0f}},
        {"float grey", FORMAT_GREY32F, {}, {0.5f, -0.25f, 2.0f, 0.0f}},
    };
    const float Z = 3.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The float case has no byte list; its image is filled from the expected values
        // themselves, row by row.
        Ref<SoftwareSurface> image =
            k.format == FORMAT_GREY32F
                ? floatImage(2, 2, [&](uint32_t c, uint32_t r) { return k.values[r * 2 + c]; })
                : rawImage(2, 2, k.format, k.bytes);
        auto grid = makeGrid(image, Vector3f(2.0f, 2.0f, Z));
        // Whatever the source format, the grid keeps its heights as floats.
        EXPECT_EQ(grid->getHeights()->getFormat(), FORMAT_GREY32F);
        float low = FLT_MAX, high = -FLT_MAX;
        for (uint32_t i = 0; i < 4; ++i) {
            // Sample i lies in column i % 2 and row i / 2.
            EXPECT_NEAR(grid->sampleHeight(i % 2, i / 2), k.values[i] * Z, 1e-6f) << i;
            low = std::min(low, k.values[i] * Z);
            high = std::max(high, k.values[i] * Z);
        }
        // The float case goes below 0 and above 1, and its heights must not be clamped: with Z = 3
        // they run from -0.75 to 6.
        EXPECT_NEAR(grid->getLowestHeight(), low, 1e-6f);
        EXPECT_NEAR(grid->getHighestHeight(), high, 1e-6f);
        EXPECT_TRUE(grid->getBounds().valid);
        EXPECT_EQ(grid->getBounds().min[2], grid->getLowestHeight());
        EXPECT_EQ(grid->getBounds().max[2], grid->getHighestHeight());
    }
}

TEST(HeightFieldGrid, RefusesImagesAndExtentsThatMakeNoGrid) {
    // NaN compares false with everything, so a test for "extent <= 0" would let it pass; the
    // infinite extent is positive and needs refusing as well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto flat = [](uint32_t w, uint32_t h) {
        return floatImage(w, h, [](uint32_t, uint32_t) { return 0.0f; });
    };
    struct Case {
        const char* name;
        Ref<SoftwareSurface> image;
        Vector3f dims;
        const char* text;
    };
    const Case cases[] = {
        {"one column", flat(1, 5), Vector3f(1, 1, 1),
         "A height field needs at least 2 x 2 samples"},
        {"one row", flat(5, 1), Vector3f(1, 1, 1), "A height field needs at least 2 x 2 samples"},
        {"zero extent", flat(3, 3), Vector3f(0, 1, 1),
         "A height field needs a positive extent in x and y"},
        {"negative extent", flat(3, 3), Vector3f(1, -2, 1),
         "A height field needs a positive extent in x and y"},
        {"infinite extent", flat(3, 3), Vector3f(inf, 1, 1),
         "A height field needs a positive extent in x and y"},
        {"NaN extent", flat(3, 3), Vector3f(1, nan, 1),
         "A height field needs a positive extent in x and y"},
        {"no grey conversion", rawImage(2, 2, FORMAT_R8G8B8A8, std::vector<uint8_t>(16, 7)),
         Vector3f(1, 1, 1), "The height image's pixel format has no conversion to grey"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(thrownText([&] { makeGrid(k.image, k.dims); }), k.text) << k.name;
    // A side of more than 1025 samples is refused with its own text: before, 4097 a side
    // took 1.5 GB and seconds a frame, and 8193 failed as an unknown error.
    for (const auto& [w, h] : {std::pair{1026u, 2u}, {2u, 1026u}, {8193u, 8193u}})
        EXPECT_EQ(
            thrownText([w = w, h = h] { HeightFieldGrid::checkSize(w, h, Vector3f(1, 1, 1)); }),
            "A height map has at most 1025 x 1025 samples")
            << w << " x " << h;
    // The limit itself is allowed. checkSize() takes bare numbers, so even the largest sizes are
    // tried without allocating an image.
    EXPECT_NO_THROW(HeightFieldGrid::checkSize(1025, 1025, Vector3f(1, 1, 1)));
}

TEST(HeightFieldGrid, PlanesAreUnitNormalsUpThroughTheirThreeSamples) {
    struct Case {
        uint32_t w, h;
        Vector3f dims;
    };
    const Case cases[] = {{2, 2, Vector3f(1, 1, 1)},
                          {5, 4, Vector3f(3, 7, 2)},
                          {9, 13, Vector3f(10.5f, 4.25f, 0.75f)},
                          {17, 17, Vector3f(30, 30, -4)}}; // a negative scale turns hills into pits
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        Ref<SoftwareSurface> image = bumpyImage(k.w, k.h, k.w * 31 + k.h);
        auto grid = makeGrid(image, k.dims);
        const ReferenceSurface ref(*image, k.dims);
        // Two planes for each cell: 9 x 13 samples have 8 x 12 cells and so 192 planes.
        ASSERT_EQ(grid->getPlanes().size(), size_t(2) * (k.w - 1) * (k.h - 1));
        for (uint32_t t = 0; t < ref.triangleCount(); ++t) {
            const auto& p = grid->getPlanes()[t];
            EXPECT_NEAR(double(p.a) * p.a + double(p.b) * p.b + double(p.c) * p.c, 1.0, 1e-6) << t;
            // Normals point up even for the field with the negative z scale, which flips the
            // heights but not the side the planes face.
            EXPECT_GT(p.c, 0.0f) << t;
            ReferenceSurface::Corner corners[3];
            ref.corners(t, corners);
            for (const auto& q : corners) {
                // The corners come from the reference surface and not from the grid, so a plane
                // built from the wrong three samples shows up here.
                const double onPlane =
                    p.a * ref.x(q.c) + p.b * ref.y(q.r) + p.c * ref.height(q.c, q.r);
                // The allowed error grows with the plane's distance from the origin, as float
                // rounding does.
                EXPECT_NEAR(onPlane, p.d, 2e-5 * (1 + std::fabs(p.d))) << t;
            }
        }
    }
}

TEST(HeightFieldGrid, AFlatFieldHasLevelPlanesNormalsAndASingleHeightBound) {
    // A grey of 0.5 scaled by 3 puts the whole field at 1.5. The cells are 6 / 3 by 4 / 2, so 2 x
    // 2.
    auto grid =
        makeGrid(floatImage(4, 3, [](uint32_t, uint32_t) { return 0.5f; }), Vector3f(6, 4, 3));
    for (const auto& p : grid->getPlanes()) {
        EXPECT_EQ(p.a, 0.0f);
        EXPECT_EQ(p.b, 0.0f);
        EXPECT_EQ(p.c, 1.0f);
        EXPECT_FLOAT_EQ(p.d, 1.5f);
    }
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(grid->vertexNormal(c, r), Vector3f(0, 0, 1)) << c << "," << r;
    // Lowest and highest height coincide here; a box without thickness must still count as valid.
    const auto& bounds = grid->getBounds();
    EXPECT_TRUE(bounds.valid);
    EXPECT_EQ(bounds.min, Vector3f(-3, -2, 1.5f));
    EXPECT_EQ(bounds.max, Vector3f(3, 2, 1.5f));
    EXPECT_EQ(grid->getExtent().min, Vector2f(-3, -2));
    EXPECT_EQ(grid->getExtent().max, Vector2f(3, 2));
    EXPECT_EQ(grid->getCellSize(), Vector2f(2, 2));
    // The last point lies outside the extent. getHeight() still answers, from the nearest cells,
    // and on a level field that gives the same height.
    for (const Vector2f& p :
         {Vector2f(-3, -2), Vector2f(0.3f, 1.9f), Vector2f(3, 2), Vector2f(-40, 7)})
        EXPECT_FLOAT_EQ(grid->getHeight(p), 1.5f);
}

TEST(HeightFieldGrid, AnInclinedFieldHasTheSlopeInItsPlanesAndHalfOfItInItsVertexNormals) {
    // z = 0.5 x on cells of 1 x 1: the surface tilts 26.6 degrees, the shaded normals half as far.
    auto grid = makeGrid(floatImage(5, 4, [](uint32_t c, uint32_t) { return 0.5f * c; }),
                         Vector3f(4, 3, 1));
    for (const auto& p : grid->getPlanes()) {
        // The plane's normal is (-0.5, 0, 1) divided by its length, the square root of 1.25.
        EXPECT_NEAR(p.a, -0.4472136f, 1e-6f);
        EXPECT_NEAR(p.b, 0.0f, 1e-6f);
        EXPECT_NEAR(p.c, 0.8944272f, 1e-6f);
    }
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t c = 0; c < 5; ++c) {
            // A vertex normal is the normalized sum of one unit normal for each axis. Here
            // (-0.447, 0, 0.894) + (0, 0, 1) = (-0.447, 0, 1.894), and dividing by its length of
            // 1.947 gives the values below.
            const Vector3f n = grid->vertexNormal(c, r);
            EXPECT_NEAR(n[0], -0.2297529f, 1e-6f) << c << "," << r;
            EXPECT_NEAR(n[1], 0.0f, 1e-6f);
            EXPECT_NEAR(n[2], 0.9732489f, 1e-6f);
        }
}

TEST(HeightFieldGrid, VertexNormalsTakeOneSidedSlopesOnTheBorder) {
    // h = c^2 + 2 r^2 on cells of 1: the x slope is 1 at c = 0, 2c inside, 2(W-1)-1 at the
    // last column; the y slope likewise with 2 r^2.
    const uint32_t W = 5, H = 4;
    auto grid =
        makeGrid(floatImage(W, H, [](uint32_t c, uint32_t r) { return float(c * c + 2 * r * r); }),
                 Vector3f(W - 1, H - 1, 1));
    struct Case {
        uint32_t c, r;
        float slopeX, slopeY; // dz/dx and dz/dy of the formula
    };
    // In column 2 the slope comes from both neighbours: (9 - 1) / 2 = 4. Column 4 has only its
    // left one: 16 - 9 = 7. In y, row 3 gives 18 - 8 = 10.
    const Case cases[] = {{0, 0, 1, 2}, {2, 0, 4, 2},  {4, 0, 7, 2}, {0, 1, 1, 4},
                          {3, 2, 6, 8}, {4, 3, 7, 10}, {1, 3, 2, 10}};
    for (const Case& k : cases) {
        // Each axis gets its own normal, made unit length before the two are added. Normalizing
        // (-slopeX, -slopeY, 1) directly would give another direction when a slope isn't zero.
        Vector3f ax(-k.slopeX, 0, 1), ay(0, -k.slopeY, 1);
        ax.normalize();
        ay.normalize();
        Vector3f expected = ax + ay;
        expected.normalize();
        const Vector3f n = grid->vertexNormal(k.c, k.r);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(n[i], expected[i], 1e-6f) << k.c << "," << k.r << " axis " << i;
    }
}

TEST(HeightFieldGrid, TriangleIndexByCellAndSideOfTheDiagonal) {
    // 3 x 3 samples over 4 x 8: cells of 2 x 4, origin (-2, -4). Cell (1, 1) spans x 0..2,
    // y 0..4 and holds triangles 6 and 7; its diagonal runs from (2, 0) to (0, 4).
    auto grid = makeGrid(bumpyImage(3, 3, 5), Vector3f(4, 8, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector2f p;
        uint32_t triangle;
    };
    // A cell's first triangle is 2 * (row * 2 + column), here 2 * (1 * 2 + 1) = 6, and the half
    // beyond the diagonal adds one. Points on the diagonal belong to the first half. At x = 1.9
    // the diagonal is at y = 0.2, which separates the cases at 0.1 and 0.3.
    const Case cases[] = {
        {"first corner of the cell", Vector2f(0, 0), 6},
        {"below the diagonal", Vector2f(0.5f, 1), 6},
        {"diagonal midpoint", Vector2f(1, 2), 6},
        {"just above the diagonal", Vector2f(1, 2.0000005f), 7},
        {"above the diagonal", Vector2f(1.5f, 3), 7},
        {"next to the far corner", Vector2f(1.9999f, 3.9999f), 7},
        {"left side, below the top", Vector2f(0, 3.9f), 6},
        {"right side, under the diagonal", Vector2f(1.9f, 0.1f), 6},
        {"right side, over the diagonal", Vector2f(1.9f, 0.3f), 7},
        {"first cell", Vector2f(-1.5f, -3.5f), 0},
        {"first cell, second half", Vector2f(-0.5f, -0.5f), 1},
        // The far edges and what lies beyond count as the last cells.
        {"far x edge, diagonal end", Vector2f(2, 0), 6},
        {"far corner", Vector2f(2, 4), 7},
        {"far y edge, diagonal end", Vector2f(-2, 4), 4},
        {"far x edge, lower row", Vector2f(2, -1), 3},
        {"beyond the first corner", Vector2f(-5, -9), 0},
        {"beyond the far corner", Vector2f(100, 100), 7},
        {"beyond the far x edge", Vector2f(3e30f, -3.5f), 3},
    };
    for (const Case& k : cases)
        EXPECT_EQ(grid->getTriangleIndex(k.p), k.triangle) << k.name;
    // No triangle is the right one for these points, but the index must stay within the 8 that
    // exist, since callers use it to read the planes. Converting NaN or infinity straight to an
    // integer is undefined in C++.
    EXPECT_LT(grid->getTriangleIndex(Vector2f(nan, nan)), 8u);
    EXPECT_LT(grid->getTriangleIndex(Vector2f(-INFINITY, INFINITY)), 8u);
}

TEST(HeightFieldGrid, HeightsAgreeWithTheInterpolatedSamplesEverywhere) {
    struct Case {
        uint32_t w, h;
        Vector3f dims;
    };
    const Case cases[] = {{2, 2, Vector3f(1, 1, 1)},
                          {3, 3, Vector3f(4, 4, 2)},
                          {7, 5, Vector3f(3, 7.5f, 1.5f)},
                          {33, 17, Vector3f(20, 9, 3)}};
    // A fixed seed, so every run tries the same points.
    std::mt19937 random(99);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        Ref<SoftwareSurface> image = bumpyImage(k.w, k.h, k.w + 7 * k.h);
        auto grid = makeGrid(image, k.dims);
        const ReferenceSurface ref(*image, k.dims);
        // Scaled with the field's dimensions, because the rounding error grows with the
        // coordinates and heights.
        const double tolerance = 2e-5 * (k.dims[0] + k.dims[1] + k.dims[2]);

        // Every sample.
        for (uint32_t r = 0; r < k.h; ++r)
            for (uint32_t c = 0; c < k.w; ++c) {
                // At a sample several triangles meet, and whichever is chosen must give the
                // sample's own height.
                const Vector2f p(grid->columnX(c), grid->rowY(r));
                EXPECT_NEAR(grid->getHeight(p), ref.height(c, r), tolerance) << c << "," << r;
            }

        // Random points, and points exactly on the four sides.
        std::uniform_real_distribution<float> ux(-k.dims[0] / 2, k.dims[0] / 2);
        std::uniform_real_distribution<float> uy(-k.dims[1] / 2, k.dims[1] / 2);
        std::vector<Vector2f> points;
        for (int i = 0; i < 400; ++i)
            points.emplace_back(ux(random), uy(random));
        for (int i = 0; i < 40; ++i) {
            // Points on the far sides lie past the start of the last cell by its full width, so an
            // unclamped cell number would run one too far.
            points.emplace_back(k.dims[0] / 2, uy(random));
            points.emplace_back(-k.dims[0] / 2, uy(random));
            points.emplace_back(ux(random), k.dims[1] / 2);
            points.emplace_back(ux(random), -k.dims[1] / 2);
        }
        points.emplace_back(k.dims[0] / 2, k.dims[1] / 2);
        for (const Vector2f& p : points) {
            const uint32_t t = grid->getTriangleIndex(p);
            ASSERT_LT(t, ref.triangleCount());
            // The tolerance admits points on an edge that two triangles share, where rounding may
            // choose either. The height below is the same on both sides.
            EXPECT_TRUE(ref.contains(t, p[0], p[1], 1e-5)) << p[0] << "," << p[1] << " in " << t;
            EXPECT_NEAR(grid->getHeight(p), ref.heightAt(p[0], p[1]), tolerance)
                << p[0] << "," << p[1];
        }
    }
}

TEST(HeightFieldGrid, SurfacePointsInsideTheHalfOpenExtentOnly) {
    auto grid = makeGrid(bumpyImage(4, 3, 11), Vector3f(6, 4, 2));
    struct Case {
        Vector2f p;
        bool inside;
    };
    // The lower sides belong to the extent and the upper ones don't. Fields laid side by side
    // would thus each own their shared border once.
    const Case cases[] = {{Vector2f(-3, 0), true},        {Vector2f(3, 0), false},
                          {Vector2f(0, -2), true},        {Vector2f(0, 2), false},
                          {Vector2f(-3, -2), true},       {Vector2f(2.9999f, 1.9999f), true},
                          {Vector2f(-3.0001f, 0), false}, {Vector2f(0.1f, -7), false}};
    for (const Case& k : cases) {
        // Recognizable values, so the test can tell that a refused point leaves both outputs
        // untouched.
        Vector3f point(9, 9, 9), normal(8, 8, 8);
        EXPECT_EQ(grid->getSurfacePoint(k.p, point, normal), k.inside) << k.p[0] << "," << k.p[1];
        if (!k.inside) {
            EXPECT_EQ(point, Vector3f(9, 9, 9));
            EXPECT_EQ(normal, Vector3f(8, 8, 8));
            continue;
        }
        // The normal returned is that of the flat triangle under the point, not the smoothed one
        // from vertexNormal().
        const auto& plane = grid->getPlanes()[grid->getTriangleIndex(k.p)];
        EXPECT_EQ(point, Vector3f(k.p[0], k.p[1], grid->getHeight(k.p)));
        EXPECT_EQ(normal, Vector3f(plane.a, plane.b, plane.c));
    }
}

TEST(HeightFieldGrid, GridPositionsEndExactlyOnTheExtent) {
    // A size whose cell width is not exact in binary.
    auto grid = makeGrid(bumpyImage(11, 7, 3), Vector3f(3.3f, 1.7f, 1));
    // Compared exactly: ten times a rounded cell width of 0.33 could miss 1.65 by a little, and
    // points on the far side would then fall outside the grid.
    EXPECT_EQ(grid->columnX(0), -1.65f);
    EXPECT_EQ(grid->columnX(10), 1.65f);
    EXPECT_EQ(grid->rowY(0), -0.85f);
    EXPECT_EQ(grid->rowY(6), 0.85f);
    // Strictly increasing columns mean that every cell has a width above zero.
    for (uint32_t c = 0; c + 1 < 11; ++c)
        EXPECT_LT(grid->columnX(c), grid->columnX(c + 1));
}
