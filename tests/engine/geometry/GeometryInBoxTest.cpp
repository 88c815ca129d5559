// The ground geometry near a box: exactly the triangles, planes and inner grid edges of
// the cells under the box that may reach its height range, checked against a brute-force
// selection over every cell.
#include "tests/engine/geometry/HeightImages.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace QuorTest;
using Quor::BoundingBox3f;

namespace {

using Triangles = std::vector<HeightFieldGrid::Triangle>;
using Planes = std::vector<HeightFieldGrid::Plane>;
using Edges = std::vector<HeightFieldGrid::Edge>;

struct Counts {
    size_t triangles, edges;
};

Counts query(const HeightFieldGrid& grid, const BoundingBox3f& box) {
    Triangles t;
    Planes p;
    Edges e;
    grid.getGeometryInBox(box, t, p, e);
    // One plane for each triangle, which is why the planes have no count of their own.
    EXPECT_EQ(t.size(), p.size());
    return {t.size(), e.size()};
}

// What the box should give, cell by cell: the cells whose open span meets the box in x and
// y (at least one of each), each triangle and edge unless its corners all lie on one side
// outside the box's height range.
struct Expected {
    struct Tri {
        uint32_t index;
        ReferenceSurface::Corner corners[3];
    };
    std::vector<Tri> triangles;
    std::vector<std::pair<ReferenceSurface::Corner, ReferenceSurface::Corner>> edges;
};

// The order of the results matters as well: the caller compares them one by one, so rows run
// outside columns, and a cell gives its diagonal before its left and lower edges.
Expected bruteForce(const HeightFieldGrid& grid, const BoundingBox3f& box) {
    Expected out;
    if (!box.intersects(grid.getBounds()))
        return out;
    const uint32_t W = grid.getColumns(), H = grid.getRows();
    // Both comparisons are strict, so a box that merely touches a cell's border doesn't meet it,
    // while a box of no width inside a cell does.
    auto overlaps = [](float lo, float hi, float a, float b) { return lo < b && hi > a; };
    std::vector<uint32_t> columns, rows;
    for (uint32_t i = 0; i + 1 < W; ++i)
        if (overlaps(box.min[0], box.max[0], grid.columnX(i), grid.columnX(i + 1)))
            columns.push_back(i);
    for (uint32_t j = 0; j + 1 < H; ++j)
        if (overlaps(box.min[1], box.max[1], grid.rowY(j), grid.rowY(j + 1)))
            rows.push_back(j);
    // Reached when the box touches the field only at its border. On the 4 x 4 hill a box starting
    // at x = 2 gets the last column, W - 2 = 3, and one ending at x = -2 gets column 0. The grid
    // needs at least two samples each way.
    if (columns.empty())
        columns.push_back(box.min[0] >= grid.columnX(W - 1) ? W - 2 : 0);
    if (rows.empty())
        rows.push_back(box.min[1] >= grid.rowY(H - 1) ? H - 2 : 0);
    auto cls = [&](ReferenceSurface::Corner k) {
        const float h = grid.sampleHeight(k.c, k.r);
        // -1 is at or under the box's bottom, 1 at or over its top, 0 strictly between. A height
        // equal to a limit counts as outside.
        return h <= box.min[2] ? -1 : h >= box.max[2] ? 1 : 0;
    };
    auto keep = [&](std::initializer_list<ReferenceSurface::Corner> corners) {
        const int first = cls(*corners.begin());
        if (first == 0)
            return true;
        // Corners on opposite sides are enough: the shape then passes through the height range
        // although no corner lies in it.
        for (const auto& k : corners)
            if (cls(k) != first)
                return true;
        return false;
    };
    for (uint32_t j : rows)
        for (uint32_t i : columns) {
            const ReferenceSurface::Corner s00{i, j}, s01{i, j + 1}, s10{i + 1, j},
                s11{i + 1, j + 1};
            // Cells are numbered row by row, W - 1 to a row, with two planes each. On the hill,
            // column 2 of row 1 is cell 6 and has planes 12 and 13.
            const uint32_t k = j * (W - 1) + i;
            if (keep({s10, s01, s00}))
                out.triangles.push_back({2 * k, {s10, s01, s00}});
            if (keep({s01, s10, s11}))
                out.triangles.push_back({2 * k + 1, {s01, s10, s11}});
            if (keep({s01, s10}))
                out.edges.push_back({s01, s10});
            // Left and lower edges count only where a chosen cell lies on their other side, so the
            // outline of the selection gives none. For 2 x 2 cells that makes 4 diagonals, 2
            // upright and 2 level edges: 8.
            if (i > columns.front() && keep({s00, s01}))
                out.edges.push_back({s00, s01});
            if (j > rows.front() && keep({s00, s10}))
                out.edges.push_back({s00, s10});
        }
    return out;
}

void expectMatches(const HeightFieldGrid& grid, const BoundingBox3f& box) {
    Triangles triangles;
    Planes planes;
    Edges edges;
    grid.getGeometryInBox(box, triangles, planes, edges);
    const Expected expected = bruteForce(grid, box);
    // The sizes are asserted, not just expected, because the loops below index both lists by the
    // same number.
    ASSERT_EQ(triangles.size(), expected.triangles.size());
    ASSERT_EQ(planes.size(), expected.triangles.size());
    ASSERT_EQ(edges.size(), expected.edges.size());
    for (size_t n = 0; n < triangles.size(); ++n) {
        const auto& want = expected.triangles[n];
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(triangles[n].vertices[v],
                      grid.samplePoint(want.corners[v].c, want.corners[v].r));
        const auto& p = planes[n];
        const auto& q = grid.getPlanes()[want.index];
        EXPECT_TRUE(p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d)
            << "plane of " << want.index;
    }
    for (size_t n = 0; n < edges.size(); ++n) {
        EXPECT_EQ(edges[n].ends[0],
                  grid.samplePoint(expected.edges[n].first.c, expected.edges[n].first.r));
        EXPECT_EQ(edges[n].ends[1],
                  grid.samplePoint(expected.edges[n].second.c, expected.edges[n].second.r));
        EXPECT_EQ(edges[n].tolerance, 0.0001f);
    }
}

BoundingBox3f box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return BoundingBox3f(Vector3f(x0, y0, z0), Vector3f(x1, y1, z1));
}

// 5 x 5 samples over 4 x 4 (cells of 1, origin (-2, -2)), heights between 0.25 and 0.75.
std::unique_ptr<HeightFieldGrid> hill() {
    // The remainder runs from 0 to 4, so heights go from 0.25 to 0.75 in steps of 0.125. Five
    // samples in a row take all five values.
    return makeGrid(floatImage(5, 5,
                               [](uint32_t c, uint32_t r) {
                                   return 0.25f + 0.5f * float((c * 7 + r * 3) % 5) / 4.0f;
                               }),
                    Vector3f(4, 4, 1));
}

} // namespace

TEST(HeightFieldGeometryInBox, RecordsHaveTheLayoutTheCollisionCodeReads) {
    // Four floats, then three points of three floats, then two points and a tolerance: the sizes
    // hold only without padding.
    EXPECT_EQ(sizeof(HeightFieldGrid::Plane), 16u);
    EXPECT_EQ(sizeof(HeightFieldGrid::Triangle), 36u);
    EXPECT_EQ(sizeof(HeightFieldGrid::Edge), 28u);
}

TEST(HeightFieldGeometryInBox, CountsForBoxesAboveBelowAndAcrossTheGround) {
    auto grid = hill();
    struct Case {
        const char* name;
        BoundingBox3f box;
        size_t triangles, edges;
    };
    // The first two boxes end exactly at the highest and the lowest ground, which counts as
    // outside. The flat box lies in a cell whose corners are 0.25, 0.5, 0.625 and 0.25 high: 0.5
    // counts as under it and 0.625 as over it, so the diagonal between them stays, and with it
    // both triangles.
    const Case cases[] = {
        {"above the ground", box(-2, -2, 0.75f, 2, 2, 3), 0, 0},
        {"below the ground", box(-2, -2, -1, 2, 2, 0.25f), 0, 0},
        {"inside one cell", box(0.2f, 0.2f, -1, 0.4f, 0.4f, 2), 2, 1},
        {"2 x 2 cells", box(-0.9f, -0.9f, -1, 0.9f, 0.9f, 2), 8, 8},
        {"the whole field", box(-5, -5, -1, 5, 5, 2), 32, 16 + 12 + 12},
        {"a flat box in one cell", box(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), 2, 1},
        {"beside the field", box(2.5f, -1, -1, 3, 1, 2), 0, 0},
        {"over the field", box(-1, -1, 5, 1, 1, 6), 0, 0},
        {"an invalid box", BoundingBox3f(), 0, 0},
    };
    for (const Case& k : cases) {
        const Counts got = query(*grid, k.box);
        EXPECT_EQ(got.triangles, k.triangles) << k.name;
        EXPECT_EQ(got.edges, k.edges) << k.name;
        // The written counts above also test the brute-force selection, which this comparison
        // takes as correct.
        expectMatches(*grid, k.box);
    }
}

TEST(HeightFieldGeometryInBox, BoxesOnTheFarEdgesReadOnlyTheLastCells) {
    auto grid = hill();
    struct Case {
        const char* name;
        BoundingBox3f box;
        size_t triangles;
    };
    // In the first two rows the other axis runs from -0.5 to 0.5 and so meets two cells, with two
    // triangles each. At a corner a single cell is left.
    const Case cases[] = {
        {"min on the far x edge", box(2, -0.5f, -1, 3, 0.5f, 2), 2 * 2},
        {"min on the far y edge", box(-0.5f, 2, -1, 0.5f, 3, 2), 2 * 2},
        {"min on the far corner", box(2, 2, -1, 3, 3, 2), 2},
        {"max on the near corner", box(-3, -3, -1, -2, -2, 2), 2},
    };
    for (const Case& k : cases) {
        Triangles t;
        Planes p;
        Edges e;
        grid->getGeometryInBox(k.box, t, p, e);
        EXPECT_EQ(t.size(), k.triangles) << k.name;
        // A cell index one too far would give a corner beyond 2, the end of the field.
        for (const auto& tri : t)
            for (const auto& v : tri.vertices) {
                EXPECT_GE(v[0], -2.0f);
                EXPECT_LE(v[0], 2.0f);
                EXPECT_GE(v[1], -2.0f);
                EXPECT_LE(v[1], 2.0f);
            }
    }
}

TEST(HeightFieldGeometryInBox, AgreesWithABruteForceSelectionForRandomBoxes) {
    struct Case {
        uint32_t w, h;
        Vector3f dims;
    };
    const Case cases[] = {
        {5, 5, Vector3f(4, 4, 1)}, {13, 9, Vector3f(7.3f, 3.1f, 2)}, {2, 2, Vector3f(1, 1, 1)}};
    // The seed is fixed, so a failing box turns up again under the same n when the test is run
    // again.
    std::mt19937 random(4242);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        auto grid = makeGrid(bumpyImage(k.w, k.h, k.w * k.h), k.dims);
        // The field reaches half its size to each side of the origin. Going to 0.7 also gives
        // boxes that lie partly or wholly beside it.
        std::uniform_real_distribution<float> ux(-0.7f * k.dims[0], 0.7f * k.dims[0]);
        std::uniform_real_distribution<float> uy(-0.7f * k.dims[1], 0.7f * k.dims[1]);
        std::uniform_real_distribution<float> uz(-0.2f * k.dims[2], 1.2f * k.dims[2]);
        std::uniform_real_distribution<float> size(0.0f, 0.4f);
        for (int n = 0; n < 300; ++n) {
            const float x = ux(random), y = uy(random), z = uz(random);
            const BoundingBox3f b = box(x, y, z, x + size(random) * k.dims[0],
                                        y + size(random) * k.dims[1], z + size(random) * k.dims[2]);
            SCOPED_TRACE(n);
            expectMatches(*grid, b);
        }
    }
}

TEST(HeightFieldGeometryInBox, SharedCornersAreTheSameFloatsInEveryTriangle) {
    // The collision test of a point against a triangle compares coordinates exactly, so a
    // corner must not differ by rounding between the cells that share it.
    auto grid = makeGrid(bumpyImage(9, 7, 8), Vector3f(3.3f, 2.9f, 1.1f));
    Triangles triangles;
    Planes planes;
    Edges edges;
    grid->getGeometryInBox(box(-5, -5, -5, 5, 5, 5), triangles, planes, edges);
    ASSERT_EQ(triangles.size(), size_t(2 * 8 * 6));
    // The key is the exact pair of floats. A corner met again must find its own entry with the
    // same height; one that differed by rounding in x or y would make a new entry and raise the
    // counts below above 9 x 7, 9 and 7.
    std::map<std::pair<float, float>, float> seen; // (x, y) -> z
    std::map<float, int> xs, ys;
    for (const auto& t : triangles)
        for (const auto& v : t.vertices) {
            auto [it, fresh] = seen.emplace(std::make_pair(v[0], v[1]), v[2]);
            if (!fresh) {
                EXPECT_EQ(it->second, v[2]);
            }
            ++xs[v[0]];
            ++ys[v[1]];
        }
    EXPECT_EQ(seen.size(), size_t(9 * 7)); // no near-duplicate corners
    EXPECT_EQ(xs.size(), 9u);
    EXPECT_EQ(ys.size(), 7u);
}

TEST(HeightFieldGeometryInBox, ReusedVectorsAreEmptiedAndKeepTheirRoom) {
    auto grid = hill();
    Triangles t;
    Planes p;
    Edges e;
    grid->getGeometryInBox(box(-5, -5, -1, 5, 5, 2), t, p, e);
    ASSERT_EQ(t.size(), 32u);
    // The next query gives fewer triangles, so an unchanged address shows that the vector's memory
    // was kept.
    const auto* storage = t.data();
    grid->getGeometryInBox(box(0.2f, 0.2f, -1, 0.4f, 0.4f, 2), t, p, e);
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.data(), storage);
    // This box misses the field altogether. The vectors must be emptied on that path too, or the
    // two triangles of the last query would remain.
    grid->getGeometryInBox(box(10, 10, 10, 11, 11, 11), t, p, e);
    EXPECT_TRUE(t.empty() && p.empty() && e.empty());
}
