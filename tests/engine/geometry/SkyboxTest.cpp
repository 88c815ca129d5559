/*
 * Checks how a skybox made from one image name picks its six face images, lays out its 36
 * vertices, draws itself and moves with its elevation. The fixture tests write small bitmaps to
 * disk before they make the box, so the files exist whenever it looks for them. Expected textures
 * come from the engine's texture manager under the same names, so comparing pointers shows which
 * file a face took. Drawing is judged by the calls the context records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include "engine/geometry/Skybox.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/VertexFormat.h"
#include "tests/engine/geometry/GeometryFixture.h"
#include "tools/formats/Bmp.h"
#include "tools/formats/Files.h"

using namespace Quor;
using namespace Quor::Geometry;
using namespace Quor::Graphics;
using QuorTest::Calls;

namespace {

// The picture is the same for each face, so tests tell faces apart by texture identity, not
// pixels. The size matters only to the half-texel inset.
void writeFace(const std::string& name, int size = 4) {
    Tools::Formats::RgbImage image(size, size, Tools::Formats::Rgb{10, 20, 30});
    Tools::Formats::writeFile(name, Tools::Formats::encodeBmp24(image));
}

class SkyboxTest : public QuorTest::GeometryTest {
protected:
    // The result is a bare pointer for comparing identity; it keeps no reference of its own.
    Texture* texture(const std::string& name) {
        return engine->getTextureManager()->get(Filesystem::Path(name)).get();
    }
    // u, v, x, y, z of each of the 36 vertices.
    static std::vector<float> vertices(const Skybox& sky) {
        VertexBuffer& buffer = *sky.getVertexBuffer();
        // The buffer size is in bytes: 720 bytes make 180 floats, five for each vertex.
        std::vector<float> out(buffer.getSize() / sizeof(float));
        void* data = buffer.lock(BufferAccess::READ_ONLY);
        std::memcpy(out.data(), data, buffer.getSize());
        buffer.unlock(data);
        return out;
    }
};

} // namespace

// The last argument picks the naming scheme: 0 for numbers, 1 for letters. The numbers do not
// follow the face index: face 1 is 0003 and face 2 is 0002. A name without a dot gets the suffix
// at its end.
TEST(SkyboxNames, TheSuffixGoesBeforeTheLastDot) {
    struct Row {
        const char* name;
        uint32_t face;
        const char* first;
        const char* second;
    };
    const Row rows[] = {
        {"Levels/Sky.bmp", 0, "Levels/Sky0001.bmp", "Levels/Sky_rt.bmp"},
        {"Levels/Sky.bmp", 1, "Levels/Sky0003.bmp", "Levels/Sky_lf.bmp"},
        {"Levels/Sky.bmp", 2, "Levels/Sky0002.bmp", "Levels/Sky_ft.bmp"},
        {"Levels/Sky.bmp", 3, "Levels/Sky0004.bmp", "Levels/Sky_bk.bmp"},
        {"Levels/Sky.bmp", 4, "Levels/Sky0005.bmp", "Levels/Sky_up.bmp"},
        {"Levels/Sky.bmp", 5, "Levels/Sky0006.bmp", "Levels/Sky_dn.bmp"},
        {"Sky", 0, "Sky0001", "Sky_rt"},
        {"a.b.bmp", 4, "a.b0005.bmp", "a.b_up.bmp"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Skybox::faceFileName(row.name, row.face, 0), row.first);
        EXPECT_EQ(Skybox::faceFileName(row.name, row.face, 1), row.second);
    }
}

TEST_F(SkyboxTest, FacesTakeTheNumberedImageFirstThenTheLetteredOne) {
    writeFace("Sky0001.bmp");
    writeFace("Sky_lf.bmp");
    writeFace("Sky0002.bmp");
    writeFace("Sky_ft.bmp");
    writeFace("Sky_up.bmp");
    Std::Ref<Skybox> sky(new Skybox("Sky.bmp"));
    // Face 0 has only a numbered file, faces 1 and 4 only a lettered one, face 2 both, and faces 3
    // and 5 neither.
    const Texture* expected[] = {texture("Sky0001.bmp"), texture("Sky_lf.bmp"),
                                 texture("Sky0002.bmp"), nullptr,
                                 texture("Sky_up.bmp"),  nullptr};
    for (uint32_t face = 0; face < Skybox::FACE_COUNT; ++face) {
        SCOPED_TRACE(face);
        EXPECT_EQ(sky->getFaceMaterial(face)->getTexture().get(), expected[face]);
        EXPECT_EQ(sky->getFaceMaterial(face)->getBaseMaterial().get(), sky->getBaseMaterial());
    }
    // Without this, the loop would also pass for face 0 if both sides were null.
    EXPECT_NE(expected[0], nullptr);
    EXPECT_FALSE(sky->getBaseMaterial()->isLit());
    EXPECT_TRUE(sky->isOpaque());
    EXPECT_EQ(context->getCurrentMaterial(), context->getDefaultMaterial());
}

// Half a texel is 0.5 / 4 = 0.125 for the 4-pixel image and 0.5 / 8 = 0.0625 for the 8-pixel one,
// so coordinates run from there to 1 minus it. A face without a texture has no inset.
TEST_F(SkyboxTest, TheCubeHasHalfSizeTwoAndTexturesInsetByHalfATexel) {
    writeFace("Sky0001.bmp", 4);
    writeFace("Sky_up.bmp", 8);
    Std::Ref<Skybox> sky(new Skybox("Sky.bmp"));
    VertexBuffer* buffer = sky->getVertexBuffer();
    EXPECT_EQ(buffer->getSize(), 720u);
    EXPECT_EQ(&context->getVertexFormat(buffer->getVertexDefinition()), &VertexFormat::T2F_V3F);
    const std::vector<float> v = vertices(*sky);
    auto vertex = [&](int face, int i) {
        // Six vertices a face, five floats a vertex: face 4, vertex 5 starts at float (24 + 5) * 5
        // = 145.
        const float* p = &v[(face * 6 + i) * 5];
        return std::vector<float>(p, p + 5);
    };
    // +x: A B C A C D over the corners 0, 3, 2, 1.
    EXPECT_EQ(vertex(0, 0), (std::vector<float>{0.125f, 0.875f, 2, 2, 2}));
    EXPECT_EQ(vertex(0, 1), (std::vector<float>{0.125f, 0.125f, 2, 2, -2}));
    EXPECT_EQ(vertex(0, 2), (std::vector<float>{0.875f, 0.125f, 2, -2, -2}));
    // The second triangle repeats the first and third corners of the first one.
    EXPECT_EQ(vertex(0, 3), vertex(0, 0));
    EXPECT_EQ(vertex(0, 4), vertex(0, 2));
    EXPECT_EQ(vertex(0, 5), (std::vector<float>{0.875f, 0.875f, 2, -2, 2}));
    // +z over the corners 7, 4, 0, 1 with an 8 x 8 image.
    EXPECT_EQ(vertex(4, 0), (std::vector<float>{0.0625f, 0.9375f, -2, -2, 2}));
    EXPECT_EQ(vertex(4, 5), (std::vector<float>{0.9375f, 0.9375f, 2, -2, 2}));
    // -z, untextured, over the corners 5, 6, 2, 3.
    EXPECT_EQ(vertex(5, 1), (std::vector<float>{0, 0, -2, -2, -2}));
}

TEST_F(SkyboxTest, FacesAreDrawnInOrderEachWithItsOwnTexture) {
    writeFace("Sky0001.bmp");
    Std::Ref<Skybox> sky(new Skybox("Sky.bmp"));
    context->clearCalls();
    sky->render();
    Calls expected{"bindVertexBuffer"};
    // A face without an image still sets its null texture, or the image of the face before would
    // stay in the unit. Face 5 draws from vertex 30.
    for (int face = 0; face < 6; ++face) {
        expected.push_back("setTexture(0)");
        expected.push_back("drawVertices(TRIANGLES," + std::to_string(face * 6) + ",6)");
    }
    EXPECT_EQ(callsOf({"bind", "setTexture", "draw"}), expected);
    EXPECT_EQ(context->getUnitLayer(0).getTexture().get(), nullptr) << "the last face has none";
}

TEST_F(SkyboxTest, ElevationRaisesTheCubeByTwicePercentOverAHundred) {
    Std::Ref<Skybox> sky(new Skybox("Sky.bmp"));
    sky->setElevation(25.0f);
    EXPECT_EQ(sky->getTransform().getTranslation(), Vector3f(0, 0, 0.5f));
    EXPECT_TRUE(sky->getTransform().hasTranslation());
    // Going back to zero must clear the flags too, not leave a zero translation marked as present.
    sky->setElevation(0.0f);
    EXPECT_EQ(sky->getTransform().getFlags(), 0u);
}
