/*
 * Loads models from the game's built data through the 3DS importer and checks the results against
 * fixed numbers. The first test follows a red and a blue shoe from file to nodes, materials and
 * bounds, then overwrites the node transform in the same pose with the game's placement, so the
 * checks at rest have to come first. The last part compares vertex normals with face normals, and
 * the second test checks normal lengths over a list of models.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "engine/graphics/FullMaterial.h"
#include "tests/engine/geometry/ImportFixture.h"
#include "tests/engine/geometry/MeshFixtures.h"

using namespace QuorTest;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Geometry::Construct;
using Box = Quor::TBoundingBox<3, float>;

namespace {

// A failed ASSERT leaves this helper but not the calling test, so a bad box is reported once and
// the test goes on. The tolerance of 2e-3 is 2 mm in the models' metres.
void expectBox(const Box& box, const Vector3f& min, const Vector3f& max, const char* what) {
    ASSERT_TRUE(box.isValid()) << what;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(box.min[k], min[k], 2e-3f) << what << " axis " << k;
        EXPECT_NEAR(box.max[k], max[k], 2e-3f) << what << " axis " << k;
    }
}

} // namespace

TEST(HorseshoeModels, AreRedAndBlueShoesThatTheGamesPlacementPutsOnTheCollisionOutline) {
    const struct Shoe {
        const char* file;
        const char* node;
        float paint[3];
    } shoes[] = {{"Levels/QZRed.3ds", "QZRed", {176, 30, 24}},
                 {"Levels/QZBlue.3ds", "QZBlue", {30, 62, 176}}};
    for (const Shoe& shoe : shoes) {
        SCOPED_TRACE(shoe.file);
        const Bytes bytes = gameFile(shoe.file);
        ASSERT_FALSE(bytes.empty()) << "the build makes the game's data";
        TextureRequests textures;
        ConstructRef c = importBytes(bytes, &textures, shoe.file);
        ASSERT_EQ(c->getNodeCount(), 1u);
        EXPECT_EQ(c->getNode(0).name, shoe.node);
        ASSERT_EQ(meshesOf(*c).size(), 1u);
        const TriMesh& mesh = *meshesOf(*c)[0];
        EXPECT_EQ(textures.paths, std::vector<std::string>{"Levels/Steel.tga"});
        EXPECT_FALSE(gameFile("Levels/Steel.tga").empty());

        // Two parts: the paint in the shoe's 24-bit colour, and textured steel.
        ASSERT_EQ(mesh.getParts().size(), 2u);
        // The two parts may come in either order. Parts own consecutive runs of faces, so when the
        // textured part is first, the paint's faces start at that part's count.
        size_t paintPart = 0;
        uint32_t paintFirst = 0;
        if (mesh.getParts()[0].material->hasTexture()) {
            paintPart = 1;
            paintFirst = mesh.getParts()[0].count;
        }
        // The cast to a reference throws if the material is of another type, which fails the test
        // instead of reading a wrong object.
        const auto& paint =
            dynamic_cast<const Quor::Graphics::FullMaterial&>(*mesh.getParts()[paintPart].material);
        EXPECT_FALSE(paint.hasTexture());
        EXPECT_TRUE(mesh.getParts()[1 - paintPart].material->hasTexture());
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(paint.getColor()[k], float(shoe.paint[k] / 255.0));
        const uint32_t paintEnd = paintFirst + mesh.getParts()[paintPart].count;

        // 0.3 m square, 0.025 m thick below its top face, the toe at -y and the opening at +y.
        Construct::Pose pose = c->createPose();
        c->animate(pose, Construct::REST_POSE, 0);
        Box rest;
        c->getBounds(pose, rest);
        expectBox(rest, Vector3f(-0.15f, -0.15f, -0.025f), Vector3f(0.15f, 0.15f, 0.0f), "model");
        for (const Vertex& v : mesh.getVertices()) {
            Vector3f p(v.x, v.y, v.z);
            pose[0].transformPoint(p);
            if (std::fabs(p[0]) < 0.05f) {
                EXPECT_LT(p[1], -0.09f) << "only the toe crosses the middle";
            }
        }

        // The game's placement: a half turn about y, then (0, 0.05, -0.0125).
        pose[0].setRotation(TQuaternion::fromAxisAngle(180, Vector3f(0, 1, 0)));
        pose[0].setTranslation(Vector3f(0, 0.05f, -0.0125f));
        Box placed;
        c->getBounds(pose, placed);
        // The half turn negates x and z: the depth -0.025..0 becomes 0..0.025, and the shift by
        // -0.0125 centres it. In y, -0.15..0.15 moves by 0.05 to -0.1..0.2.
        expectBox(placed, Vector3f(-0.15f, -0.1f, -0.0125f), Vector3f(0.15f, 0.2f, 0.0125f),
                  "placed");

        // Flat, creased faces where the paint is; smooth round the steel sides.
        ASSERT_TRUE(mesh.hasNormals());
        // Records that at least one steel corner has a normal off its face's. Without it, steel
        // shaded wholly flat would pass the loop, since a cosine of 1 also satisfies the 0.7
        // limit.
        bool smoothed = false;
        for (size_t f = 0; f < mesh.getFaces().size(); ++f) {
            const auto n = faceNormal(mesh, f);
            for (uint32_t corner : mesh.getFaces()[f].index) {
                const Vertex& v = mesh.getVertex(corner);
                const float cosine = v.nx * n[0] + v.ny * n[1] + v.nz * n[2];
                const bool painted = f >= paintFirst && f < paintEnd;
                if (painted)
                    EXPECT_NEAR(cosine, 1.0f, 1e-5f) << "face " << f;
                else
                    EXPECT_GT(cosine, 0.7f) << "face " << f;
                smoothed = smoothed || (!painted && cosine < 0.9999f);
            }
        }
        EXPECT_TRUE(smoothed);
    }
}

TEST(HorseshoeModels, EveryShippedModelGivesEachVertexAUnitNormal) {
    for (const char* file :
         {"Levels/QZRed.3ds", "Levels/QZBlue.3ds", "Levels/Stake.3ds", "Levels/Tree.3ds",
          "Levels/Pine.3ds", "Levels/Rock.3ds", "Levels/RedRock.3ds"}) {
        const Bytes bytes = gameFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        ConstructRef c = importBytes(bytes, nullptr, file);
        ASSERT_FALSE(meshesOf(*c).empty()) << file;
        for (const TriMesh* mesh : meshesOf(*c)) {
            ASSERT_TRUE(mesh->hasNormals()) << file;
            // Counting the bad vertices gives one message per mesh instead of one per vertex.
            int bad = 0;
            for (const Vertex& v : mesh->getVertices())
                bad += std::fabs(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz) - 1.0f) > 1e-4f;
            EXPECT_EQ(bad, 0) << file;
        }
    }
}
