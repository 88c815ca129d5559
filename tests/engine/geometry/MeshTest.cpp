/*
 * Exercises how meshes turn their vertices, faces and parts into vertex buffers, index buffers and
 * draw calls, and how makeCircle fills a list of points. The mesh tests build a small mesh and ask
 * it for its buffers or render it. They then compare buffer contents, sizes and addresses, or the
 * context's recorded calls, with values worked out by hand. A mesh carries a changed mark: editing
 * sets it, while fetching the vertex buffer or calling preRender clears it, so several tests call
 * preRender first to start from a clean state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>
#include "engine/geometry/BufferMesh.h"
#include "engine/geometry/MakeCircle.h"
#include "engine/geometry/TriMesh.h"
#include "engine/geometry/VertexMesh.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/VertexFormat.h"
#include "tests/engine/geometry/GeometryFixture.h"

using namespace Quor;
using namespace Quor::Geometry;
using namespace Quor::Graphics;
using QuorTest::Calls;

namespace {

using Vertex = AbstractVertexMesh::Vertex;

// Gives each component its own value, counted in buffer order: texture coordinates, normal,
// position. A float read back from a buffer therefore names both its vertex and its component, as
// long as bases lie at least eight apart: 28 can only be z of vertex(20).
Vertex vertex(float base) {
    Vertex v;
    v.u = base + 1, v.v = base + 2;
    v.nx = base + 3, v.ny = base + 4, v.nz = base + 5;
    v.x = base + 6, v.y = base + 7, v.z = base + 8;
    return v;
}

// Copies the whole buffer out before unlocking, so the result stays usable after the lock is given
// back. The size is in bytes, hence the division.
std::vector<float> contents(VertexBuffer& buffer) {
    void* data = buffer.lock(BufferAccess::READ_ONLY);
    std::vector<float> out(buffer.getSize() / sizeof(float));
    std::memcpy(out.data(), data, buffer.getSize());
    buffer.unlock(data);
    return out;
}

class MeshTest : public QuorTest::GeometryTest {
protected:
    // Returns the context's own format object, so tests can compare addresses with the
    // VertexFormat constants instead of comparing fields.
    const VertexFormat& formatOf(VertexBuffer& buffer) {
        return context->getVertexFormat(buffer.getVertexDefinition());
    }
};

} // namespace

TEST_F(MeshTest, VerticesAreUploadedInTheLayoutTheFlagsChoose) {
    struct Row {
        bool textured, normals;
        const VertexFormat* format;
        std::vector<float> firstVertex;
    };
    // Each firstVertex lists the floats of vertex(0) that the flags let through, so its length is
    // also the stride in floats.
    const Row rows[] = {
        {false, false, &VertexFormat::V3F, {6, 7, 8}},
        {false, true, &VertexFormat::N3F_V3F, {3, 4, 5, 6, 7, 8}},
        {true, false, &VertexFormat::T2F_V3F, {1, 2, 6, 7, 8}},
        {true, true, &VertexFormat::T2F_N3F_V3F, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format->getName());
        Std::Ref<TriMesh> mesh(new TriMesh());
        mesh->setTextureCoordinates(row.textured);
        mesh->setNormals(row.normals);
        mesh->appendVertex(vertex(0));
        mesh->appendVertex(vertex(10));
        mesh->appendVertex(vertex(20));
        VertexBuffer* buffer = mesh->getVertexBuffer();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(&formatOf(*buffer), row.format);
        EXPECT_EQ(&buffer->getUsage(), &BufferUsage::STATIC_DRAW);
        // With three vertices the four rows give 36, 72, 60 and 96 bytes.
        EXPECT_EQ(buffer->getSize(), 3 * row.format->getStride());
        const std::vector<float> data = contents(*buffer);
        // The last float of the third vertex sits at 2n + n - 1. For the plain layout n is 3, so
        // that is index 8, holding z = 20 + 8. A wrong stride would put another value there.
        const size_t n = row.firstVertex.size();
        EXPECT_EQ(std::vector<float>(data.begin(), data.begin() + n), row.firstVertex);
        // The third vertex starts two strides on, with its own values.
        EXPECT_EQ(data[2 * n + n - 1], 28.0f);
        EXPECT_FALSE(mesh->isChanged());
    }
}

TEST_F(MeshTest, TheVertexBufferIsReusedWhileItsLayoutFitsAndDroppedWhenEmpty) {
    Std::Ref<VertexMesh> mesh(new VertexMesh(DrawMode::LINE_STRIP));
    // Four positions of three floats take 48 bytes. The fifth vertex appended below makes 60, and
    // its x of 6 lands at float 12.
    mesh->setVertexCount(4);
    VertexBuffer* first = mesh->getVertexBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSize(), 48u);

    mesh->appendVertex(vertex(0));
    EXPECT_EQ(mesh->getVertexBuffer(), first) << "same layout: resized in place";
    EXPECT_EQ(first->getSize(), 60u);
    EXPECT_EQ(contents(*first)[12], 6.0f);

    // Adding normals doubles the stride to 24 bytes, so five vertices need 120 and the old layout
    // no longer fits.
    mesh->setNormals(true);
    VertexBuffer* second = mesh->getVertexBuffer();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&formatOf(*second), &VertexFormat::N3F_V3F);
    EXPECT_EQ(second->getSize(), 120u);

    mesh->setVertexCount(0);
    // Callers must expect null from a mesh without vertices.
    EXPECT_EQ(mesh->getVertexBuffer(), nullptr);
}

TEST_F(MeshTest, UnchangedMeshesUploadNothing) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    mesh->appendVertex(vertex(0));
    mesh->preRender();
    ASSERT_FALSE(mesh->isChanged());

    struct Row {
        const char* what;
        std::function<void(TriMesh&)> change;
        bool changed;
    };
    // The rows share one mesh and run in order. "Same flag" and "same count" rely on it having
    // normals off and exactly one vertex.
    const Row rows[] = {
        {"reading",
         [](TriMesh& m) {
             (void)m.getVertex(0);
             (void)m.getVertices();
         },
         false},
        {"same flag", [](TriMesh& m) { m.setNormals(false); }, false},
        {"same count", [](TriMesh& m) { m.setVertexCount(1); }, false},
        {"exact identity", [](TriMesh& m) { m.transformVertices(IDENTITY_MATRIX_3X4); }, false},
        {"editing one", [](TriMesh& m) { m.editVertex(0); }, true},
        {"editing all", [](TriMesh& m) { m.editVertices(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change(*mesh);
        EXPECT_EQ(mesh->isChanged(), row.changed);
        // Clears the mark for the next row. Without this, "editing all" would pass on the mark
        // left by "editing one".
        mesh->preRender();
    }
}

TEST_F(MeshTest, TransformVerticesMovesPositionsOnly) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    mesh->appendVertex(vertex(0));
    mesh->preRender();
    Matrix34f shift = Matrix34f::identity();
    // Column 3 holds the translation, so x goes from 6 to 106 while the normal and texture
    // coordinates keep their values.
    shift.at(0, 3) = 100.0f;
    mesh->transformVertices(shift);
    EXPECT_TRUE(mesh->isChanged());
    const Vertex& v = mesh->getVertex(0);
    EXPECT_EQ(v.x, 106.0f);
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v.nx, 3.0f);
    EXPECT_EQ(v.u, 1.0f);
}

TEST_F(MeshTest, OutOfRangeIndicesThrowAndChangeNothing) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    mesh->appendVertex(vertex(0));
    mesh->addPart(MeshPart(nullptr, 1));
    mesh->preRender();
    EXPECT_THROW(mesh->getVertex(1), std::out_of_range);
    EXPECT_THROW(mesh->editVertex(1), std::out_of_range);
    EXPECT_FALSE(mesh->isChanged());
    Std::Ref<FullMaterial> red = colored(1.0f);
    // Index 1 is one past the only part. The count of 1 on red shows that the failed call kept no
    // reference to the material.
    EXPECT_THROW(mesh->setPart(MeshPart(red.get(), 5), 1), std::out_of_range);
    EXPECT_EQ(red->getRefCount(), 1u);
    ASSERT_EQ(mesh->getParts().size(), 1u);
    EXPECT_EQ(mesh->getParts()[0].count, 1u);
}

TEST_F(MeshTest, BoundsGrowTheBoxByEveryPlacedPosition) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    Vertex a, b;
    a.x = 1, a.y = 2, a.z = 3;
    b.x = -1, b.y = 0, b.z = 5;
    mesh->appendVertex(a);
    mesh->appendVertex(b);

    TBoundingBox<3, float> box;
    mesh->getBounds(Transform(), box);
    ASSERT_TRUE(box.valid);
    EXPECT_EQ(box.min, Vector3f(-1, 0, 3));
    EXPECT_EQ(box.max, Vector3f(1, 2, 5));

    // Not cleared first; a placement moves the points.
    TBoundingBox<3, float> grown;
    // The box already holds a point, and the mesh's points move to (11, 2, 3) and (9, 0, 5). The
    // minimum stays (0, 0, -10) from the earlier point, while the maximum comes from the mesh.
    grown.include(Vector3f(0, 0, -10));
    mesh->getBounds(Transform(Vector3f(10, 0, 0)), grown);
    EXPECT_EQ(grown.min, Vector3f(0, 0, -10));
    EXPECT_EQ(grown.max, Vector3f(11, 2, 5));
}

TEST_F(MeshTest, TriangleFacesReachA32BitIndexBufferThatGoesWithTheLastFace) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    mesh->setVertexCount(4);
    mesh->addFace(TriMesh::Face{{0, 1, 2}});
    mesh->addFace(TriMesh::Face{{2, 3, 0}});
    EXPECT_TRUE(mesh->checkFaces());
    IndexBuffer* indices = mesh->getIndexBuffer();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(&indices->getIndexType(), &IndexType::UINT32);
    EXPECT_EQ(&indices->getUsage(), &BufferUsage::STATIC_DRAW);
    // Two faces of three 4-byte indices make 24 bytes; a third makes 36.
    EXPECT_EQ(indices->getSize(), 24u);
    const uint32_t* data = indices->lockUInt32(BufferAccess::READ_ONLY);
    EXPECT_EQ(std::vector<uint32_t>(data, data + 6), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));

    mesh->editFaces().push_back(TriMesh::Face{{3, 4, 0}});
    EXPECT_FALSE(mesh->checkFaces()) << "vertex 4 doesn't exist";
    // The upload doesn't depend on checkFaces: the bad face still goes into the same buffer,
    // resized.
    EXPECT_EQ(mesh->getIndexBuffer(), indices);
    EXPECT_EQ(indices->getSize(), 36u);

    mesh->editFaces().clear();
    EXPECT_EQ(mesh->getIndexBuffer(), nullptr);
}

TEST_F(MeshTest, TriMeshPartsDrawTheirTrianglesWithTheirMaterials) {
    Std::Ref<TriMesh> mesh(new TriMesh());
    mesh->setVertexCount(3);
    for (int i = 0; i < 3; ++i)
        mesh->addFace(TriMesh::Face{{0, 1, 2}});
    Std::Ref<FullMaterial> a = colored(0.25f), b = colored(0.5f), c = colored(0.75f);
    // Part counts are in triangles, while the draw calls count indices: 2 triangles become indices
    // 0 to 5, and the last part starts at 6. The empty part neither applies its material nor
    // draws.
    mesh->setParts({MeshPart(a.get(), 2), MeshPart(b.get(), 0), MeshPart(c.get(), 1)});
    EXPECT_EQ(b->getRefCount(), 2u) << "the part list holds its materials";

    mesh->render();
    EXPECT_EQ(
        callsOf({"pushTransform", "popTransform", "bind", "applyColor", "draw"}),
        (Calls{"pushTransform(VIEW)", "bindVertexBuffer", "bindIndexBuffer",
               "applyColor(0.25,0,0,1)", "drawIndices(TRIANGLES,0,6)", "applyColor(0.75,0,0,1)",
               "drawIndices(TRIANGLES,6,3)", "popTransform(VIEW)"}));
    mesh.reset();
    EXPECT_EQ(b->getRefCount(), 1u);
}

TEST_F(MeshTest, VertexMeshPartsFollowEachOtherAndEveryPartAppliesItsMaterial) {
    Std::Ref<VertexMesh> mesh(new VertexMesh(DrawMode::LINE_STRIP));
    mesh->setVertexCount(5);
    Std::Ref<FullMaterial> a = colored(0.25f), b = colored(0.5f), c = colored(0.75f);
    // Here counts are in vertices, and each part starts where the one before ended: 0, 3 and 3.
    // Unlike in a TriMesh, the empty part still applies its material and issues a draw of zero
    // vertices.
    mesh->addPart(MeshPart(a.get(), 3));
    mesh->addPart(MeshPart(b.get(), 0));
    mesh->addPart(MeshPart(c.get(), 2));
    mesh->render();
    EXPECT_EQ(callsOf({"bind", "applyColor", "draw"}),
              (Calls{"bindVertexBuffer", "applyColor(0.25,0,0,1)", "drawVertices(LINE_STRIP,0,3)",
                     "applyColor(0.5,0,0,1)", "drawVertices(LINE_STRIP,3,0)",
                     "applyColor(0.75,0,0,1)", "drawVertices(LINE_STRIP,3,2)"}));
    EXPECT_EQ(context->getIndexBuffer(), nullptr);
}

TEST_F(MeshTest, AVertexMeshDrawnAfterAnIndexedOneDrawsWithoutIndices) {
    Std::Ref<TriMesh> tri(new TriMesh());
    tri->setVertexCount(3);
    tri->addFace(TriMesh::Face{{0, 1, 2}});
    tri->addPart(MeshPart(nullptr, 1));
    Std::Ref<VertexMesh> lines(new VertexMesh(DrawMode::LINES));
    lines->setVertexCount(2);
    lines->addPart(MeshPart(nullptr, 2));
    // The order matters: the indexed mesh must draw first, or there would be no earlier index
    // buffer for the lines to pick up by mistake.
    tri->render();
    lines->render();
    EXPECT_EQ(callsOf({"draw"}), (Calls{"drawIndices(TRIANGLES,0,3)", "drawVertices(LINES,0,2)"}));
}

TEST_F(MeshTest, BufferMeshDrawsItsBufferWithoutMaterialOrParts) {
    // 96 bytes hold eight positions of 12 bytes, matching the count of 8 given to the mesh.
    auto vertices =
        context->createVertexBuffer(96, BufferUsage::STATIC_DRAW, VertexFormat::V3F.getOrdinal());
    // Taken before the move hands ownership to the mesh. After the mesh is reset this pointer must
    // not be used.
    VertexBuffer* raw = vertices.get();
    Std::Ref<BufferMesh> mesh(
        new BufferMesh(std::move(vertices), nullptr, DrawMode::TRIANGLE_FAN, 8));
    mesh->addPart(MeshPart(colored(0.5f).get(), 3));
    mesh->render();
    EXPECT_EQ(context->getVertexBuffer(), raw);
    EXPECT_EQ(callsOf({"applyColor", "draw"}), (Calls{"drawVertices(TRIANGLE_FAN,0,8)"}));
    mesh.reset();
    EXPECT_EQ(context->getVertexBuffer(), nullptr) << "its buffer went with it";
}

TEST(MakeCircle, PointsGoRoundFromPlusX) {
    // The leftover point shows that makeCircle replaces the list: appending would give 25 points.
    std::vector<Vector3f> points{Vector3f(9, 9, 9)};
    makeCircle(points, 1.0f, 24);
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points[0], Vector3f(1, 0, 0));
    // Point 6 of 24 is a quarter turn, on the plus y axis. Rounding in the sine and cosine calls
    // for a tolerance.
    EXPECT_NEAR(points[6][0], 0.0f, 1e-6f);
    EXPECT_NEAR(points[6][1], 1.0f, 1e-6f);
    EXPECT_EQ(points[6][2], 0.0f);
    makeCircle(points, 2.5f, 4);
    // Point 3 of 4 is at 270 degrees, so y is minus the radius.
    EXPECT_NEAR(points[3][1], -2.5f, 1e-6f);
    makeCircle(points, 1.0f, 0);
    EXPECT_TRUE(points.empty());
}
