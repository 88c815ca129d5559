// Pixels drawn through the OpenGL render context: a lit quad, a textured quad and a point,
// from client-memory vertex buffers, read back from the back buffer.
#include "tests/engine/graphics/opengl/GLFixture.h"

#include "engine/graphics/AccessMode.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/PointState.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"

#include <cstring>
#include <memory>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;
using Quor::Std::Ref;

class DrawingTest : public GLTest {
protected:
    void SetUp() override {
        // The base class comes first, because the calls below need its context.
        GLTest::SetUp();
        // Window pixels: (0, 0) bottom left to (64, 64).
        Matrix44f ortho = Matrix44f::identity();
        // Maps 0 to -1 and SIZE to 1: with a size of 64, x = 16 becomes 16 x 2 / 64 - 1 = -0.5.
        // Tests can then give vertices in window pixels.
        ortho.at(0, 0) = 2.0f / SIZE;
        ortho.at(1, 1) = 2.0f / SIZE;
        ortho.at(0, 3) = -1.0f;
        ortho.at(1, 3) = -1.0f;
        gl->setMatrix(MatrixMode::PROJECTION, ortho);
        gl->setDepthMode(AccessMode::NONE);
        gl->clear();
    }

    // A buffer of the format filled with the floats given.
    std::unique_ptr<VertexBuffer> buffer(const VertexFormat& format,
                                         const std::vector<float>& values) {
        // The buffer is sized in bytes, so the values must form whole vertices of the format.
        const uint32_t bytes = static_cast<uint32_t>(values.size() * sizeof(float));
        std::unique_ptr<VertexBuffer> b =
            gl->createVertexBuffer(bytes, BufferUsage::STATIC_DRAW, format.getOrdinal());
        b->setRawData(values.data(), bytes);
        return b;
    }

    static Ref<FullMaterial> material(bool lit) {
        Ref<FullMaterial> m(new FullMaterial);
        m->setLit(lit);
        return m;
    }
};

TEST_F(DrawingTest, ALitQuadTakesTheColourOfItsLight) {
    // Normal towards the viewer, then the corner.
    auto quad = buffer(VertexFormat::N3F_V3F, {0, 0, 1, 8, 8,  0, 0, 0, 1, 56, 8,  0,
                                               0, 0, 1, 8, 56, 0, 0, 0, 1, 56, 56, 0});
    Ref<FullMaterial> lit = material(true);
    gl->useMaterial(lit.get());
    Quor::Graphics::OpenGL::LightParameters light;
    light.diffuse[0] = 1.0f;
    light.diffuse[1] = 0.5f;
    light.diffuse[2] = 0.0f;
    // The position of a directional light is the direction towards it, here straight along the
    // quad's normal, so the diffuse colour arrives in full.
    light.directional = true;
    light.position[2] = 1.0f;
    gl->addLight(light);
    EXPECT_EQ(integer(GL_LIGHTING), GL_TRUE);
    gl->setVertexBuffer(quad.get());
    // The corners run lower left, lower right, upper left, upper right. That makes the quad
    // front-facing under OpenGL's default winding; the reverse order would be culled.
    gl->draw(DrawMode::TRIANGLE_STRIP, 0, 4);
    // A diffuse value of 0.5 is 127.5 of 255, hence 128 give or take the tolerance.
    EXPECT_TRUE(nearColour(rgbAt(32, 32), {255, 128, 0}));
    EXPECT_TRUE(nearColour(rgbAt(2, 2), {0, 0, 0})) << "outside the quad";
    // Taken off the context before the buffer is freed at the end of the test.
    gl->setVertexBuffer(nullptr);
    gl->removeLights(1);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(DrawingTest, ATexturedQuadShowsItsTexels) {
    // 4 x 4 RGB in quarters, bottom first: red, green / blue, white. A quarter's middle is
    // filtered from its own texels only.
    Ref<Image::SoftwareSurface> image(new Image::SoftwareSurface(4, 4, Image::FORMAT_R8G8B8));
    // The colour index is (y / 2) * 2 + x / 2 in whole numbers: texel (1, 3) gives 2 + 0 = 2,
    // blue, in the upper left quarter.
    const uint8_t colors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::memcpy(image->getData() + (y * 4 + x) * 3, colors[(y / 2) * 2 + x / 2], 3);
    Ref<Texture> texture(new Texture(Texture::DROP_LEVELS, image));
    Ref<FullMaterial> textured = material(false);
    textured->editLayer(0).setTexture(texture);

    auto quad = buffer(VertexFormat::T2F_V3F,
                       {0, 0, 0, 0, 0, 1, 0, 64, 0, 0, 0, 1, 0, 64, 0, 1, 1, 64, 64, 0});
    gl->useMaterial(textured.get());
    EXPECT_EQ(integer(GL_TEXTURE_2D), GL_TRUE);
    gl->setVertexBuffer(quad.get());
    gl->draw(DrawMode::TRIANGLE_STRIP, 0, 4);
    // A texel covers 16 pixels, so pixel 16 lies between texels 0 and 1, which are both red;
    // filtering mixes equal colours.
    EXPECT_TRUE(nearColour(rgbAt(16, 16), {255, 0, 0}, 10));
    EXPECT_TRUE(nearColour(rgbAt(48, 16), {0, 255, 0}, 10));
    EXPECT_TRUE(nearColour(rgbAt(16, 48), {0, 0, 255}, 10));
    EXPECT_TRUE(nearColour(rgbAt(48, 48), {255, 255, 255}, 10));
    // The managed texture dropped its image once uploaded, and counts the uploaded levels.
    EXPECT_EQ(texture->getUploadState(), Texture::UPLOADED_DROPPED);
    EXPECT_TRUE(texture->getLevels().empty());
    // The levels of a 4 x 4 image are 4, 2 and 1 pixels wide. The count stays at 3 even though the
    // images are gone.
    EXPECT_EQ(texture->getLevelCount(), 3u);

    gl->setVertexBuffer(nullptr);
    // Using no material also switches texturing off, so nothing of this test carries over into
    // later draws.
    gl->useMaterial(nullptr);
    EXPECT_EQ(integer(GL_TEXTURE_2D), GL_FALSE);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(DrawingTest, SmoothPointsAreBlendedOnlyWhileTheyAreDrawn) {
    auto points = buffer(VertexFormat::V2F, {32, 32});
    gl->useMaterial(material(false).get());
    gl->getPointState()->setSize(9.0f);
    EXPECT_EQ(floats(GL_POINT_SIZE, 1)[0], 9.0f);
    gl->setVertexBuffer(points.get());
    // Smooth edges are made through alpha, so they need blending; begin switches it on and end
    // returns to the blend function set before.
    gl->getPointState()->begin();
    EXPECT_EQ(integer(GL_BLEND), GL_TRUE);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    // A second begin throws and leaves the first one open, so the end below still has its partner.
    EXPECT_THROW(gl->getPointState()->begin(), const char*);
    gl->getPointState()->end();
    EXPECT_EQ(integer(GL_BLEND), GL_FALSE) << "the ONE, ZERO pair from before is back";

    gl->draw(DrawMode::POINTS, 0, 1);
    // The pixel's centre is half a pixel from the centre of a point 9 pixels wide, well inside its
    // smoothed edge.
    EXPECT_TRUE(nearColour(rgbAt(32, 32), {255, 255, 255}, 40));
    gl->setVertexBuffer(nullptr);
}

TEST_F(DrawingTest, SpritesReplaceTheCoordinatesOfUnitZero) {
    auto* points = gl->getPointState();
    // Coordinate replacement is kept per texture unit. With unit 1 active, sprite mode has to
    // select unit 0 itself, or it would set the wrong one.
    gl->setActiveTextureUnit(1);
    // The result tells whether the mode changed: true the first time, false when it was already
    // on.
    EXPECT_TRUE(points->setSpriteMode(true));
    EXPECT_FALSE(points->setSpriteMode(true));
    EXPECT_EQ(integer(GL_POINT_SMOOTH), GL_FALSE);
    EXPECT_EQ(integer(GL_POINT_SPRITE_ARB), GL_TRUE);
    GLint replace = 0;
    // The texture environment is read from the active unit, so unit 0 is selected for the query.
    glActiveTexture(GL_TEXTURE0);
    glGetTexEnviv(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, &replace);
    EXPECT_EQ(replace, GL_TRUE);
    EXPECT_TRUE(points->setSpriteMode(false));
    glGetTexEnviv(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, &replace);
    EXPECT_EQ(replace, GL_FALSE);
    EXPECT_EQ(integer(GL_POINT_SMOOTH), GL_TRUE);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(DrawingTest, PixelsCoverTheirRectangleUnderTheInterfacesProjection) {
    // The interface's projection: (0, 0) top left, y growing downwards.
    Matrix44f flipped = Matrix44f::identity();
    flipped.at(0, 0) = 2.0f / SIZE;
    // The negative scale turns the y axis over: 0 becomes 1 at the top and SIZE becomes -1 at the
    // bottom.
    flipped.at(1, 1) = -2.0f / SIZE;
    flipped.at(0, 3) = -1.0f;
    flipped.at(1, 3) = 1.0f;
    gl->setMatrix(MatrixMode::PROJECTION, flipped);
    Ref<Image::SoftwareSurface> image(new Image::SoftwareSurface(3, 2, Image::FORMAT_R8G8B8));
    // 3 x 2 pixels of 3 bytes make 18 bytes.
    std::memset(image->getData(), 200, 18);
    gl->drawPixels(*image, TVectorN<2, int>(10, 20));
    // Interface rows 20 and 21 are window rows 43 and 42.
    EXPECT_TRUE(nearColour(rgbAt(10, 43), {200, 200, 200}));
    EXPECT_TRUE(nearColour(rgbAt(12, 42), {200, 200, 200}));
    // Columns 10 to 12 are covered, so 13 is the first one to the right; row 41 below is the first
    // one under the image.
    EXPECT_TRUE(nearColour(rgbAt(13, 42), {0, 0, 0}));
    EXPECT_TRUE(nearColour(rgbAt(10, 41), {0, 0, 0}));

    // Pixels in another format would be read past their end: they are not drawn.
    Ref<Image::SoftwareSurface> grey(new Image::SoftwareSurface(3, 2, Image::FORMAT_GREY8));
    // At one byte a pixel the image holds 6 bytes, where drawing it as RGB would read 18.
    std::memset(grey->getData(), 90, 6);
    gl->drawPixels(*grey, TVectorN<2, int>(30, 20));
    EXPECT_TRUE(nearColour(rgbAt(30, 43), {0, 0, 0}));
}

TEST_F(DrawingTest, PixelsDrawnAfterATexturedDrawKeepTheirOwnColours) {
    Ref<Image::SoftwareSurface> red(new Image::SoftwareSurface(4, 4, Image::FORMAT_R8G8B8));
    // Pure red makes a leftover texture visible: multiplied with it, the grey (200, 200, 200)
    // would turn into (200, 0, 0).
    for (int i = 0; i < 16; ++i)
        std::memcpy(red->getData() + i * 3, "\xFF\x00\x00", 3);
    Ref<FullMaterial> textured = material(false);
    textured->editLayer(0).setTexture(Ref<Texture>(new Texture(Texture::DROP_LEVELS, red)));
    gl->useMaterial(textured.get());
    ASSERT_EQ(integer(GL_TEXTURE_2D), GL_TRUE);

    Ref<Image::SoftwareSurface> image(new Image::SoftwareSurface(3, 2, Image::FORMAT_R8G8B8));
    std::memset(image->getData(), 200, 18);
    // OpenGL textures raster pixels too while texturing is on, so drawPixels has to switch it off
    // for the copy and on again afterwards.
    gl->drawPixels(*image, TVectorN<2, int>(10, 20));
    // The projection from SetUp grows upwards, so the same position covers other window rows than
    // in the test before.
    EXPECT_TRUE(nearColour(rgbAt(11, 22), {200, 200, 200}));
    // The material's texture is still on for what is drawn next.
    EXPECT_EQ(integer(GL_TEXTURE_2D), GL_TRUE);
    auto quad = buffer(VertexFormat::T2F_V3F,
                       {0, 0, 40, 40, 0, 1, 0, 64, 40, 0, 0, 1, 40, 64, 0, 1, 1, 64, 64, 0});
    // The material is not set again before this draw, so the red pixel shows that its texture is
    // still bound and enabled.
    gl->setVertexBuffer(quad.get());
    gl->draw(DrawMode::TRIANGLE_STRIP, 0, 4);
    EXPECT_TRUE(nearColour(rgbAt(50, 50), {255, 0, 0}, 10));
    gl->setVertexBuffer(nullptr);
    gl->useMaterial(nullptr);
    EXPECT_TRUE(box.texts.empty());
}

} // namespace
} // namespace QuorTest
