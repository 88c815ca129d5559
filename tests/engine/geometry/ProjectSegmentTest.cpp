// Draping segments and polylines over the ground. Besides hand-made cases, every segment of
// the random tables is checked against what the grid lines say: in grid units (u, v) a
// segment enters a new cell where u or v passes an integer and crosses a diagonal where
// u + v does, so the points produced must be exactly the start and those places, in order,
// each on the surface.
#include "tests/engine/geometry/HeightImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace QuorTest;
using Quor::BoundingBox2f;
using Quor::ClipResult;
using Quor::Matrix34f;

namespace {

using Points = std::vector<Vector3f>;

const Matrix34f& identity() {
    static const Matrix34f m = Matrix34f::identity();
    return m;
}

Points project(const HeightFieldGrid& grid, Vector2f a, Vector2f b, bool includeEnd = false,
               const ClipResult** result = nullptr) {
    Points out;
    const ClipResult& r = grid.projectSegment(a, b, out, includeEnd, true, identity(), true);
    if (result)
        *result = &r;
    return out;
}

// Positions t along the clipped segment where it enters a cell or crosses a diagonal,
// plus 0; nearly equal positions count once.
std::vector<double> expectedStops(const HeightFieldGrid& grid, Vector2f p, Vector2f q) {
    const double cx = grid.getCellSize()[0], cy = grid.getCellSize()[1];
    const double u0 = (double(p[0]) + grid.getDimensions()[0] / 2) / cx;
    const double v0 = (double(p[1]) + grid.getDimensions()[1] / 2) / cy;
    const double du = (double(q[0]) + grid.getDimensions()[0] / 2) / cx - u0;
    const double dv = (double(q[1]) + grid.getDimensions()[1] / 2) / cy - v0;
    std::vector<double> stops{0.0};
    const double scale = std::fabs(du) + std::fabs(dv);
    auto crossings = [&](double g0, double dg) {
        if (std::fabs(dg) <= 1e-6 * scale)
            return; // runs along a line (up to the rounding of its ends): never crosses it
        const double lo = std::min(g0, g0 + dg), hi = std::max(g0, g0 + dg);
        for (double n = std::ceil(lo); n <= hi; n += 1.0) {
            const double t = (n - g0) / dg;
            if (t > 0.0 && t < 1.0)
                stops.push_back(t);
        }
    };
    crossings(u0, du);
    crossings(v0, dv);
    crossings(u0 + v0, du + dv);
    std::sort(stops.begin(), stops.end());
    return stops;
}

// Merges positions closer than eps (in units of the segment's length in cells).
std::vector<double> merged(std::vector<double> ts, double eps) {
    std::vector<double> out;
    for (double t : ts)
        if (out.empty() || t - out.back() > eps)
            out.push_back(t);
    return out;
}

// Checks a segment's points against the grid lines and the reference surface.
void expectDraped(const HeightFieldGrid& grid, const ReferenceSurface& ref, Vector2f a,
                  Vector2f b) {
    Vector2f p = a, q = b;
    Points out;
    const ClipResult& clip = grid.projectSegment(a, b, out, false, true, identity(), true);
    const ClipResult& expectedClip = grid.getExtent().clipSegment(p, q);
    ASSERT_EQ(clip, expectedClip);
    if (clip == ClipResult::OUTSIDE) {
        EXPECT_TRUE(out.empty());
        return;
    }
    ASSERT_FALSE(out.empty());
    const double length = std::hypot((double(q[0]) - p[0]) / grid.getCellSize()[0],
                                     (double(q[1]) - p[1]) / grid.getCellSize()[1]);
    const double tolerance = 2e-5 * (grid.getDimensions()[0] + grid.getDimensions()[1] +
                                     std::fabs(grid.getDimensions()[2]));
    std::vector<double> ts;
    const double dx = double(q[0]) - p[0], dy = double(q[1]) - p[1];
    for (const Vector3f& point : out) {
        // On the segment...
        const double t = dx == 0 && dy == 0               ? 0.0
                         : std::fabs(dx) >= std::fabs(dy) ? (point[0] - p[0]) / dx
                                                          : (point[1] - p[1]) / dy;
        EXPECT_NEAR(point[0], p[0] + t * dx, tolerance);
        EXPECT_NEAR(point[1], p[1] + t * dy, tolerance);
        // ...and on the ground.
        EXPECT_NEAR(point[2], ref.heightAt(point[0], point[1]), tolerance)
            << point[0] << "," << point[1];
        ts.push_back(t);
    }
    for (size_t i = 1; i < ts.size(); ++i)
        EXPECT_GE(ts[i], ts[i - 1] - 1e-6) << "points out of walking order";
    if (length < 1e-3)
        return; // a point: one stop whatever the lines say
    const double eps = 2e-4 / length;
    // Stops at the very end are left out on both sides: the end is no stop of its own, but
    // an end on a diagonal is a crossing when the walk comes from the upper half, and an end
    // on a grid line may fall a rounding short of it in the reckoning below.
    auto trimmed = [eps](std::vector<double> stops) {
        while (stops.size() > 1 && stops.back() > 1 - eps)
            stops.pop_back();
        return merged(stops, eps);
    };
    EXPECT_EQ(trimmed(ts).size(), trimmed(expectedStops(grid, p, q)).size())
        << "from " << a[0] << "," << a[1] << " to " << b[0] << "," << b[1];
}

// 3 x 3 samples over 4 x 4: cells of 2, origin (-2, -2).
struct SmallField {
    Ref<SoftwareSurface> image = bumpyImage(3, 3, 17);
    Vector3f dims{4, 4, 1};
    std::unique_ptr<HeightFieldGrid> grid = makeGrid(image, dims);
    ReferenceSurface ref{*image, dims};
};

} // namespace

TEST(HeightFieldProjectSegment, HandMadeSegments) {
    SmallField f;
    const HeightFieldGrid& g = *f.grid;
    auto h = [&](float x, float y) { return g.getHeight(Vector2f(x, y)); };
    struct Case {
        const char* name;
        Vector2f a, b;
        bool includeEnd;
        Points expected;
    };
    const Case cases[] = {
        {"a point",
         Vector2f(0.5f, 0.5f),
         Vector2f(0.5f, 0.5f),
         false,
         {Vector3f(0.5f, 0.5f, h(0.5f, 0.5f))}},
        {"a point with its end",
         Vector2f(0.5f, 0.5f),
         Vector2f(0.5f, 0.5f),
         true,
         {Vector3f(0.5f, 0.5f, h(0.5f, 0.5f)), Vector3f(0.5f, 0.5f, h(0.5f, 0.5f))}},
        {"inside one half",
         Vector2f(0.25f, 0.25f),
         Vector2f(0.5f, 0.75f),
         false,
         {Vector3f(0.25f, 0.25f, h(0.25f, 0.25f))}},
        {"inside one half, with its end",
         Vector2f(0.25f, 0.25f),
         Vector2f(0.5f, 0.75f),
         true,
         {Vector3f(0.25f, 0.25f, h(0.25f, 0.25f)), Vector3f(0.5f, 0.75f, h(0.5f, 0.75f))}},
        // Cell (1, 1) spans 0..2; its diagonal is x + y = 2.
        {"across the diagonal",
         Vector2f(0.5f, 0.5f),
         Vector2f(1.5f, 1.5f),
         false,
         {Vector3f(0.5f, 0.5f, h(0.5f, 0.5f)), Vector3f(1, 1, h(1, 1))}},
        {"into the next cell",
         Vector2f(-0.5f, 1.75f),
         Vector2f(0.5f, 1.75f),
         false,
         {Vector3f(-0.5f, 1.75f, h(-0.5f, 1.75f)), Vector3f(0, 1.75f, h(0, 1.75f)),
          Vector3f(0.25f, 1.75f, h(0.25f, 1.75f))}},
        // Starts on the grid line x = 0 and runs back across it into cell (0, 1).
        {"from a grid line back",
         Vector2f(0, 0.5f),
         Vector2f(-0.4f, 0.5f),
         false,
         {Vector3f(0, 0.5f, h(0, 0.5f))}},
        {"from a grid line back across a diagonal",
         Vector2f(0, 0.5f),
         Vector2f(-1.9f, 0.5f),
         false,
         {Vector3f(0, 0.5f, h(0, 0.5f)), Vector3f(-0.5f, 0.5f, h(-0.5f, 0.5f))}},
        {"clipped at the field's edge",
         Vector2f(1.5f, 1),
         Vector2f(3, 1),
         true,
         {Vector3f(1.5f, 1, h(1.5f, 1)), Vector3f(2, 1, h(2, 1))}},
    };
    for (const Case& k : cases) {
        const Points got = project(g, k.a, k.b, k.includeEnd);
        ASSERT_EQ(got.size(), k.expected.size()) << k.name;
        for (size_t i = 0; i < got.size(); ++i)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(got[i][axis], k.expected[i][axis], 1e-6f) << k.name << " point " << i;
    }
}

TEST(HeightFieldProjectSegment, ClipResultsAndWhatIsAppended) {
    SmallField f;
    struct Case {
        const char* name;
        Vector2f a, b;
        const ClipResult* result;
        size_t points;
    };
    const Case cases[] = {
        {"inside", Vector2f(-1, -1), Vector2f(-0.5f, -1.5f), &ClipResult::INSIDE, 1},
        {"start outside", Vector2f(-5, -1.5f), Vector2f(-1.5f, -1.5f), &ClipResult::START_MOVED, 1},
        {"end outside", Vector2f(-1.5f, -1.5f), Vector2f(-1.5f, -7), &ClipResult::END_MOVED, 1},
        {"both outside", Vector2f(-5, -1.9f), Vector2f(5, -1.9f), &ClipResult::BOTH_MOVED, 4},
        {"outside", Vector2f(-5, -5), Vector2f(5, -5), &ClipResult::OUTSIDE, 0},
        {"along the outside of an edge", Vector2f(-3, 2.0001f), Vector2f(3, 2.0001f),
         &ClipResult::OUTSIDE, 0},
        {"a NaN end", Vector2f(0, 0), Vector2f(NAN, 1), &ClipResult::OUTSIDE, 0},
        {"an infinite end", Vector2f(-INFINITY, 0.5f), Vector2f(1, 0.5f), &ClipResult::OUTSIDE, 0},
    };
    for (const Case& k : cases) {
        Points out{Vector3f(7, 7, 7)};
        const ClipResult& r = f.grid->projectSegment(k.a, k.b, out, false, false, identity(), true);
        EXPECT_EQ(r, *k.result) << k.name;
        EXPECT_EQ(out.size(), 1 + k.points) << k.name; // the old contents stay
        out.assign(1, Vector3f(7, 7, 7));
        f.grid->projectSegment(k.a, k.b, out, false, true, identity(), true);
        EXPECT_EQ(out.size(), k.points) << k.name; // emptied first
    }
}

TEST(HeightFieldProjectSegment, PointsGoThroughTheMatrixUnlessTold) {
    SmallField f;
    Matrix34f shift = Matrix34f::identity();
    shift.m[9] = 10;
    shift.m[10] = -20;
    shift.m[11] = 30;
    Points plain, moved, untouched;
    f.grid->projectSegment(Vector2f(0.5f, 0.5f), Vector2f(1.5f, 1.5f), plain, true, true,
                           identity(), true);
    f.grid->projectSegment(Vector2f(0.5f, 0.5f), Vector2f(1.5f, 1.5f), moved, true, true, shift,
                           false);
    f.grid->projectSegment(Vector2f(0.5f, 0.5f), Vector2f(1.5f, 1.5f), untouched, true, true, shift,
                           true);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(moved.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(moved[i], plain[i] + Vector3f(10, -20, 30));
        EXPECT_EQ(untouched[i], plain[i]);
    }
}

TEST(HeightFieldProjectSegment, SegmentsAlongGridLinesDiagonalsAndThroughVerticesEnd) {
    // Segments between grid points run along grid lines, along diagonals or through
    // vertices, where the walk meets cells that it only touches.
    struct Case {
        uint32_t w, h;
        Vector3f dims;
    };
    const Case cases[] = {
        {3, 3, Vector3f(4, 4, 1)}, {6, 4, Vector3f(5, 3, 2)}, {9, 7, Vector3f(3.3f, 7.7f, 1)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        Ref<SoftwareSurface> image = bumpyImage(k.w, k.h, k.w);
        auto grid = makeGrid(image, k.dims);
        const ReferenceSurface ref(*image, k.dims);
        std::vector<Vector2f> nodes;
        for (uint32_t r = 0; r < k.h; ++r)
            for (uint32_t c = 0; c < k.w; ++c)
                nodes.emplace_back(grid->columnX(c), grid->rowY(r));
        // Cell centres and side midpoints too.
        for (uint32_t r = 0; r + 1 < k.h; ++r)
            for (uint32_t c = 0; c + 1 < k.w; ++c) {
                const float x0 = grid->columnX(c), x1 = grid->columnX(c + 1);
                const float y0 = grid->rowY(r), y1 = grid->rowY(r + 1);
                nodes.emplace_back((x0 + x1) / 2, (y0 + y1) / 2);
                nodes.emplace_back((x0 + x1) / 2, y0);
                nodes.emplace_back(x0, (y0 + y1) / 2);
            }
        for (size_t i = 0; i < nodes.size(); i += 3)
            for (size_t j = 0; j < nodes.size(); j += 2) {
                SCOPED_TRACE(testing::Message() << i << " -> " << j);
                expectDraped(*grid, ref, nodes[i], nodes[j]);
            }
        // The four sides of the field, both ways, and its diagonals.
        const Vector2f corners[4] = {
            Vector2f(-k.dims[0] / 2, -k.dims[1] / 2), Vector2f(k.dims[0] / 2, -k.dims[1] / 2),
            Vector2f(k.dims[0] / 2, k.dims[1] / 2), Vector2f(-k.dims[0] / 2, k.dims[1] / 2)};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != j)
                    expectDraped(*grid, ref, corners[i], corners[j]);
    }
}

TEST(HeightFieldProjectSegment, RandomSegmentsEndAndFollowTheGround) {
    struct Case {
        uint32_t w, h;
        Vector3f dims;
    };
    const Case cases[] = {{2, 2, Vector3f(1, 1, 1)},
                          {5, 5, Vector3f(4, 4, 1)},
                          {17, 9, Vector3f(10, 7, 3)},
                          {33, 33, Vector3f(3.3f, 3.3f, 0.5f)}};
    std::mt19937 random(777);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        Ref<SoftwareSurface> image = bumpyImage(k.w, k.h, 3 * k.w + k.h);
        auto grid = makeGrid(image, k.dims);
        const ReferenceSurface ref(*image, k.dims);
        std::uniform_real_distribution<float> ux(-0.7f * k.dims[0], 0.7f * k.dims[0]);
        std::uniform_real_distribution<float> uy(-0.7f * k.dims[1], 0.7f * k.dims[1]);
        std::uniform_real_distribution<float> shortStep(-0.05f, 0.05f);
        for (int n = 0; n < 300; ++n) {
            const Vector2f a(ux(random), uy(random));
            const Vector2f b = n % 3 == 0
                                   ? Vector2f(a[0] + shortStep(random), a[1] + shortStep(random))
                                   : Vector2f(ux(random), uy(random));
            SCOPED_TRACE(n);
            expectDraped(*grid, ref, a, b);
        }
    }
}

TEST(HeightFieldProjectPolyline, ClosedPolylineInOneCellGivesItsOwnPoints) {
    SmallField f;
    // Inside the lower half of cell (1, 1), clear of its diagonal x + y = 2.
    const Points ring{Vector3f(0.2f, 0.2f, 5), Vector3f(0.8f, 0.3f, 5), Vector3f(0.6f, 0.9f, 5),
                      Vector3f(0.1f, 0.7f, 5)};
    Points out{Vector3f(1, 2, 3)};
    f.grid->projectPolylineTransformed(ring, true, out, identity(), identity());
    ASSERT_EQ(out.size(), ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(out[i][0], ring[i][0]);
        EXPECT_EQ(out[i][1], ring[i][1]);
        EXPECT_FLOAT_EQ(out[i][2], f.grid->getHeight(Vector2f(ring[i][0], ring[i][1])));
    }
    // Open, the last vertex gives no point of its own.
    f.grid->projectPolylineTransformed(ring, false, out, identity(), identity());
    EXPECT_EQ(out.size(), ring.size() - 1);
}

TEST(HeightFieldProjectPolyline, NoneOrOnePoint) {
    SmallField f;
    struct Case {
        const char* name;
        Points points;
        size_t expected;
    };
    const Case cases[] = {{"no points", {}, 0},
                          {"one point inside", {Vector3f(0.5f, -0.5f, 9)}, 1},
                          {"one point on the far edge", {Vector3f(2, 0, 0)}, 0},
                          {"one point outside", {Vector3f(-3, 0, 0)}, 0}};
    for (const Case& k : cases) {
        Points out{Vector3f(1, 2, 3)};
        f.grid->projectPolylineTransformed(k.points, true, out, identity(), identity());
        EXPECT_EQ(out.size(), k.expected) << k.name;
    }
}

TEST(HeightFieldProjectPolyline, ARingDrapedThroughAPlacementComesBackInItsOwnCoordinates) {
    Ref<SoftwareSurface> image = bumpyImage(9, 9, 1);
    const Vector3f dims(8, 8, 1);
    auto grid = makeGrid(image, dims);
    const ReferenceSurface ref(*image, dims);

    // Ring space to field space: turned 30 degrees about z, scaled by 2, moved.
    const float angle = 0.5235988f, s = 2.0f;
    Matrix34f into;
    into.at(0, 0) = s * std::cos(angle);
    into.at(0, 1) = -s * std::sin(angle);
    into.at(1, 0) = s * std::sin(angle);
    into.at(1, 1) = s * std::cos(angle);
    into.at(2, 2) = s;
    into.at(0, 3) = 0.3f;
    into.at(1, 3) = -0.2f;
    into.at(2, 3) = 5.0f;

    Points ring;
    for (int i = 0; i < 24; ++i) {
        const float a = 6.2831855f * i / 24;
        ring.emplace_back(1.1f * std::cos(a), 1.1f * std::sin(a), 0.0f);
    }
    Points out;
    grid->projectPolyline(ring, true, out, into);
    ASSERT_GT(out.size(), ring.size()); // crossings of cell lines and diagonals added

    for (const Vector3f& p : out) {
        Vector3f inField;
        into.transformPoint(inField, p);
        EXPECT_NEAR(inField[2], ref.heightAt(inField[0], inField[1]), 1e-4) << "off the ground";
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.1f, 0.02f) << "off the ring";
    }
    // Every vertex of the ring is among the points, with its x and y kept.
    for (const Vector3f& v : ring) {
        const bool found = std::any_of(out.begin(), out.end(), [&](const Vector3f& p) {
            return std::fabs(p[0] - v[0]) < 1e-5f && std::fabs(p[1] - v[1]) < 1e-5f;
        });
        EXPECT_TRUE(found) << v[0] << "," << v[1];
    }
}
