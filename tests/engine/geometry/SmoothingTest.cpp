#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include "engine/geometry/AutoSmoothingGroups.h"
#include "engine/geometry/DataSmoothingGroups.h"
#include "engine/geometry/SimpleNormalGenerator.h"
#include "tests/engine/geometry/MeshFixtures.h"

using namespace QuorTest;
using Quor::Geometry::AutoSmoothingGroups;
using Quor::Geometry::DataSmoothingGroups;
using Quor::Geometry::SimpleNormalGenerator;

namespace {

void smooth(TriMesh& mesh) {
    AutoSmoothingGroups().process(mesh);
    SimpleNormalGenerator().process(mesh);
}

float length(const Vertex& v) { return std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz); }

// Two triangles on the shared edge (0,0,0)-(1,0,0): the first in the x-y plane, the second
// folded up about the edge by `fold` degrees, both wound the same way.
MeshRef foldedPair(double fold) {
    const double a = fold * M_PI / 180;
    return makeMesh(
        {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, float(-std::cos(a)), float(std::sin(a))}},
        {{0, 1, 2}, {1, 0, 3}});
}

} // namespace

TEST(AutoSmoothingGroups, CubeSplitsEveryCornerIntoThreeWithAxisNormals) {
    MeshRef cube = makeCube();
    smooth(*cube);
    ASSERT_EQ(cube->getVertexCount(), 24u);
    EXPECT_TRUE(cube->hasNormals());
    for (const Vertex& v : cube->getVertices()) {
        const float n[3] = {v.nx, v.ny, v.nz};
        const float outward[3] = {v.x - 0.5f, v.y - 0.5f, v.z - 0.5f};
        int axes = 0;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(n[k]) > 0.999f) {
                ++axes;
                EXPECT_GT(n[k] * outward[k], 0.0f) << "normal points inwards";
            } else {
                EXPECT_NEAR(n[k], 0.0f, 1e-6f);
            }
        }
        EXPECT_EQ(axes, 1);
    }
    for (size_t f = 0; f < cube->getFaces().size(); ++f)
        for (uint32_t corner : cube->getFaces()[f].index) {
            const Vertex& v = cube->getVertex(corner);
            const auto n = faceNormal(*cube, f);
            EXPECT_NEAR(v.nx * n[0] + v.ny * n[1] + v.nz * n[2], 1.0f, 1e-5f);
        }
}

TEST(AutoSmoothingGroups, NeighboursWithinTheCreaseAngleShareVertices) {
    struct Case {
        double fold;
        size_t vertices;
    } cases[] = {{40, 4}, {50, 6}};
    for (const Case& c : cases) {
        MeshRef mesh = foldedPair(c.fold);
        smooth(*mesh);
        EXPECT_EQ(mesh->getVertexCount(), c.vertices) << c.fold << " degrees";
        const auto& faces = mesh->getFaces();
        const bool shared =
            faces[0].index[0] == faces[1].index[1] && faces[0].index[1] == faces[1].index[0];
        EXPECT_EQ(shared, c.vertices == 4) << c.fold << " degrees";
    }
}

TEST(AutoSmoothingGroups, AnEdgeRunningTheSameWayInBothFacesIsNoNeighbour) {
    // The second face lies almost on the first but holds the shared edge as (0, 1), as the
    // first does: one of them is wound the other way round.
    MeshRef mesh =
        makeMesh({{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, 1, 0.1f}}, {{0, 1, 2}, {0, 1, 3}});
    const auto a = faceNormal(*mesh, 0), b = faceNormal(*mesh, 1);
    ASSERT_GE(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], AutoSmoothingGroups::DEFAULT_THRESHOLD);
    AutoSmoothingGroups().process(*mesh);
    EXPECT_EQ(mesh->getVertexCount(), 6u);
}

TEST(AutoSmoothingGroups, CylinderIsSmoothRoundItsSideOnlyWhenTheFacetsMeetFlatEnough) {
    struct Case {
        int sides;
        size_t vertices;
    } cases[] = {{12, 24}, {6, 24}};
    for (const Case& c : cases) {
        MeshRef mesh = makeCylinder(c.sides);
        smooth(*mesh);
        EXPECT_EQ(mesh->getVertexCount(), c.vertices) << c.sides << " sides";
        if (c.sides == 12)
            for (const Vertex& v : mesh->getVertices()) {
                // Between the normals of the two facets that meet there.
                EXPECT_NEAR(length(v), 1.0f, 1e-6f);
                EXPECT_NEAR(v.nz, 0.0f, 1e-6f);
                EXPECT_GT(v.nx * v.x + v.ny * v.y, std::cos(M_PI / 12));
            }
    }
}

// The grouping the plain way: each face against every later one, flooding from the lowest.
TEST(AutoSmoothingGroups, EdgeMapGivesTheGroupsOfThePairwiseSearch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.45f, 0.45f);
    const int n = 9;
    std::vector<std::array<float, 3>> positions;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            positions.push_back({float(x), float(y), jitter(random)});
    std::vector<std::array<uint32_t, 3>> faces;
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t i = uint32_t(y * n + x);
            faces.push_back({i, i + 1, i + uint32_t(n) + 1});
            faces.push_back({i, i + uint32_t(n) + 1, i + uint32_t(n)});
        }
    faces.push_back({0, 1, 1}); // no area: a group of its own
    faces.push_back({2, 1, 0}); // reversed: neighbours nothing

    MeshRef fast = makeMesh(positions, faces);
    MeshRef plain = makeMesh(positions, faces);
    AutoSmoothingGroups().process(*fast);

    const size_t count = faces.size();
    std::vector<std::array<float, 3>> normals;
    for (size_t f = 0; f < count; ++f)
        normals.push_back(faceNormal(*plain, f));
    auto neighbours = [&](size_t a, size_t b) {
        const auto& p = faces[a];
        const auto& q = faces[b];
        for (int e = 0; e < 3; ++e) {
            const uint32_t from = p[(e + 2) % 3], to = p[e];
            for (int k = 0; k < 3; ++k)
                if (q[(k + 2) % 3] == to && q[k] == from)
                    return true;
        }
        return false;
    };
    DataSmoothingGroups groups(count);
    for (size_t i = 0; i < count; ++i) {
        if (groups.getGroup(i) != DataSmoothingGroups::NO_GROUP)
            continue;
        groups.setGroup(i, uint32_t(i));
        std::vector<size_t> pending{i};
        while (!pending.empty()) {
            const size_t current = pending.back();
            pending.pop_back();
            for (size_t j = i + 1; j < count; ++j) {
                const auto& a = normals[current];
                const auto& b = normals[j];
                if (groups.getGroup(j) == DataSmoothingGroups::NO_GROUP &&
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2] >=
                        AutoSmoothingGroups::DEFAULT_THRESHOLD &&
                    neighbours(current, j)) {
                    groups.setGroup(j, uint32_t(i));
                    pending.push_back(j);
                }
            }
        }
    }
    groups.process(*plain);

    ASSERT_EQ(fast->getVertexCount(), plain->getVertexCount());
    EXPECT_GT(fast->getVertexCount(), positions.size()) << "the jitter makes creases";
    for (size_t v = 0; v < fast->getVertexCount(); ++v) {
        EXPECT_EQ(fast->getVertex(v).x, plain->getVertex(v).x);
        EXPECT_EQ(fast->getVertex(v).y, plain->getVertex(v).y);
    }
    for (size_t f = 0; f < count; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(fast->getFaces()[f].index[k], plain->getFaces()[f].index[k]) << "face " << f;
}

TEST(DataSmoothingGroups, OneGroupChangesNothing) {
    MeshRef cube = makeCube();
    DataSmoothingGroups groups(cube->getFaces().size());
    for (size_t f = 0; f < cube->getFaces().size(); ++f)
        groups.setGroup(f, 33);
    const auto before = cube->getFaces();
    groups.process(*cube);
    EXPECT_EQ(cube->getVertexCount(), 8u);
    for (size_t f = 0; f < before.size(); ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(cube->getFaces()[f].index[k], before[f].index[k]);
}

TEST(DataSmoothingGroups, LaterGroupsGetOneCopyEachAppendedAfterTheVertices) {
    MeshRef mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                            {{0, 1, 5}, {5, 2, 3}, {4, 3, 5}, {5, 4, 1}});
    mesh->editVertex(5).u = 0.25f;
    DataSmoothingGroups groups(4);
    groups.setGroup(0, 1);
    groups.setGroup(1, 2);
    groups.setGroup(2, 2);
    groups.setGroup(3, DataSmoothingGroups::NO_GROUP);
    groups.process(*mesh);
    // Vertex 5 belongs to group 1 (face 0); group 2 gets one copy for faces 1 and 2; the
    // ungrouped face 3 reaches only claimed vertices and gets copies of all three.
    const std::vector<std::array<uint32_t, 3>> expected = {
        {0, 1, 5}, {6, 2, 3}, {4, 3, 6}, {7, 8, 9}};
    ASSERT_EQ(mesh->getVertexCount(), 10u);
    for (size_t f = 0; f < expected.size(); ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(mesh->getFaces()[f].index[k], expected[f][k]) << "face " << f;
    EXPECT_EQ(mesh->getVertex(6).u, 0.25f) << "a copy has every field";
    EXPECT_EQ(mesh->getVertex(6).x, 2.0f);
    EXPECT_EQ(mesh->getVertex(8).x, 1.0f);
}

TEST(SimpleNormalGenerator, EachFaceCountsOnceWhateverItsArea) {
    // A large face in the x-y plane and a small one in the x-z plane meet at vertex 0.
    MeshRef mesh = makeMesh({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0.1f, 0, 0}, {0, 0, -0.1f}},
                            {{0, 1, 2}, {0, 4, 3}});
    SimpleNormalGenerator().process(*mesh);
    const Vertex& v = mesh->getVertex(0);
    const auto a = faceNormal(*mesh, 0), b = faceNormal(*mesh, 1);
    const float s = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(v.nx, (a[0] + b[0]) * s, 1e-6f);
    EXPECT_NEAR(v.ny, (a[1] + b[1]) * s, 1e-6f);
    EXPECT_NEAR(v.nz, (a[2] + b[2]) * s, 1e-6f);
    EXPECT_NEAR(length(mesh->getVertex(1)), 1.0f, 1e-6f);
}

// A model in metres is made of small faces: a horseshoe's chamfers are a few millimetres
// wide. Every face counts whatever its size, down to a sliver whose edges nearly line up.
TEST(SimpleNormalGenerator, SmallFacesCountAtAnyScale) {
    struct Case {
        float size;   // the legs of a right triangle in the x-y plane
        float height; // how far its third corner stands off the line of the other two
    } cases[] = {{1.0f, 1.0f},   {0.005f, 0.005f},   {0.02f, 0.0005f},
                 {1e-4f, 1e-4f}, {1000.0f, 1000.0f}, {1.0f, 1e-4f}};
    for (const Case& c : cases) {
        MeshRef mesh =
            makeMesh({{0, 0, 0}, {c.size, 0, 0}, {c.size * 0.5f, c.height, 0}}, {{0, 1, 2}});
        SimpleNormalGenerator().process(*mesh);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(mesh->getVertex(i).nz, 1.0f, 1e-5f)
                << "size " << c.size << ", height " << c.height;
    }
}

TEST(SimpleNormalGenerator, ZeroAreaFacesAddNothingAndUntouchedVerticesStayFinite) {
    // Vertex 3 is used only by a face of no area, vertex 4 by no face at all.
    MeshRef mesh =
        makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {5, 5, 5}}, {{0, 1, 2}, {0, 1, 3}});
    mesh->editVertex(4).nx = 7.0f;
    SimpleNormalGenerator().process(*mesh);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh->getVertex(i).nz, 1.0f, 1e-6f) << i;
    }
    for (size_t i : {3u, 4u}) {
        const Vertex& v = mesh->getVertex(i);
        EXPECT_TRUE(std::isfinite(v.nx) && std::isfinite(v.ny) && std::isfinite(v.nz)) << i;
        EXPECT_EQ(length(v), 0.0f) << i;
    }
}
