// Textures uploaded by the OpenGL render context: their levels and filters, the fading
// chain of detail textures, and images that can't be uploaded.
#include "tests/engine/graphics/opengl/GLFixture.h"

#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/HardwareSurface.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/opengl/GLEntryPoints.h"
#include "engine/graphics/opengl/HardwareSurface_OpenGL.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "tests/support/ThrownText.h"

#include <cstring>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;
using Quor::Std::Ref;
using QuorTest::thrownText;

// The fill goes into every byte, so alpha gets it too: with the default 0 an RGBA image is
// transparent black.
Ref<Image::SoftwareSurface> image(uint32_t w, uint32_t h, uint32_t format, uint8_t fill = 0) {
    Ref<Image::SoftwareSurface> s(new Image::SoftwareSurface(w, h, format));
    std::memset(s->getData(), fill, static_cast<size_t>(s->getDataSize()));
    return s;
}

// The detail flag has to be set before the texture reaches the context, because the first
// setTexture does the upload and chooses the kind of levels by it.
Ref<Texture> texture(const Ref<Image::SoftwareSurface>& surface, bool detail = false) {
    Ref<Texture> t(new Texture(Texture::DROP_LEVELS, surface));
    t->setDetail(detail);
    return t;
}

// Asks about whatever texture is bound to GL_TEXTURE_2D on the active unit, so the caller binds
// first. A query that OpenGL rejects leaves v at 0.
GLint levelParameter(int level, GLenum name) {
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &v);
    return v;
}

// Like levelParameter this reads the bound texture, but the state belongs to the whole object:
// filters and wrapping, not one level.
GLint textureParameter(GLenum name) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

// The RGB bytes of a level of the bound texture.
std::vector<uint8_t> levelBytes(int level) {
    // Three bytes per pixel whatever the texture's own format, since the read below asks for
    // GL_RGB: 12288 for a level of 64 x 64, 3 for one of 1 x 1.
    std::vector<uint8_t> bytes(static_cast<size_t>(levelParameter(level, GL_TEXTURE_WIDTH) *
                                                   levelParameter(level, GL_TEXTURE_HEIGHT) * 3));
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// The longer side decides the number of levels: 256 halves eight times to reach 1, which makes
// nine levels. The side of 64 gets to 1 at level 6 and stays there, so level 8 is 1 x 1.
TEST_F(GLTest, AMipmappedTextureGetsItsLevelsAndFiltersAtItsFirstBind) {
    Ref<Texture> t = texture(image(256, 64, Image::FORMAT_R8G8B8, 90));
    gl->setTexture(0, t.get());
    EXPECT_EQ(t->getLevelCount(), 9u);
    EXPECT_EQ(levelParameter(8, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(8, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    GLfloat anisotropy = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    // Compared with the limit the context reports, so the test holds whatever the driver supports.
    EXPECT_EQ(anisotropy, gl->getMaxAnisotropy());
    EXPECT_FALSE(t->getParametersPending());
    EXPECT_EQ(integer(GL_TEXTURE_2D), GL_TRUE);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ASurfaceWithoutMipmapsHasOneLevelAndLinearMinification) {
    Ref<Texture> owner = texture(image(8, 8, Image::FORMAT_R8G8B8A8));
    Ref<HardwareSurface> surface(new Quor::Graphics::OpenGL::HardwareSurface_OpenGL(*gl));
    owner->setHardwareSurface(surface);
    // The readbacks below ask the bound texture, and nothing in this test goes through
    // gl->setTexture, so the object is bound by hand.
    glBindTexture(
        GL_TEXTURE_2D,
        static_cast<Quor::Graphics::OpenGL::HardwareSurface_OpenGL*>(surface.get())->getName());
    surface->setSurface(owner->getLevels().front().get(), false);
    EXPECT_EQ(surface->getLevelCount(), 1u);
    // A filter that uses mipmaps would make a texture with a single level incomplete, and OpenGL
    // would then draw as if texturing were off.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 8);
}

TEST_F(GLTest, ATextureMadeWithoutMipmapsIsCompleteAtItsFirstBind) {
    Ref<Texture> t = texture(image(16, 16, Image::FORMAT_R8G8B8, 200));
    // Must come before the first bind, which uploads the levels and sets the filter to match.
    t->setMipmaps(false);
    gl->setTexture(0, t.get());
    EXPECT_EQ(t->getLevelCount(), 1u);
    // OpenGL's default minifying filter uses mipmaps, so a lone level is complete only if the
    // upload sets this one.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(GLTest, EveryEngineFormatUploadsAtItsSize) {
    // Both numbers are read back as the internal format of level 0: components after an upload
    // with mipmaps, internal after one without.
    struct Case {
        uint32_t format;
        GLint components;
        GLint internal;
    };
    const Case cases[] = {
        // Built mipmaps keep the component count.
        {Image::FORMAT_R8G8B8, 3, GL_RGB8},
        {Image::FORMAT_R8G8B8A8, 4, GL_RGBA8},
        {Image::FORMAT_R5G5B5A1, 4, GL_RGB5_A1},
        {Image::FORMAT_GREY8_ALPHA8, 2, GL_LUMINANCE8_ALPHA8},
    };
    for (const Case& c : cases) {
        // One pixel wide, so that any padding of rows would read past the image.
        Ref<Texture> t = texture(image(1, 4, c.format, 0x7F));
        // In R8G8B8 the image holds 12 bytes. With OpenGL's default row alignment of 4 the upload
        // would read 15, three past the end.
        gl->setTexture(0, t.get());
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), c.components) << c.format;
        // The height goes 4, 2, 1, so level 2 is the last one.
        EXPECT_EQ(levelParameter(2, GL_TEXTURE_HEIGHT), 1) << c.format;
        gl->setTexture(0, nullptr);

        // Without mipmaps the level keeps the sized format of the table.
        Ref<Texture> owner = texture(image(1, 4, c.format, 0x7F));
        Ref<HardwareSurface> surface(new Quor::Graphics::OpenGL::HardwareSurface_OpenGL(*gl));
        owner->setHardwareSurface(surface);
        glBindTexture(
            GL_TEXTURE_2D,
            static_cast<Quor::Graphics::OpenGL::HardwareSurface_OpenGL*>(surface.get())->getName());
        surface->setSurface(owner->getLevels().front().get(), false);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), c.internal) << c.format;
    }
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ADetailTextureFadesToWhiteLevelByLevel) {
    // Bytes 0, 128 and 255 in every pixel.
    Ref<Image::SoftwareSurface> picture(new Image::SoftwareSurface(64, 64, Image::FORMAT_R8G8B8));
    // Pixels lie three bytes apart with no gap between rows, so one index runs over the whole
    // picture.
    for (size_t i = 0; i < 64 * 64; ++i) {
        picture->getData()[i * 3] = 0;
        picture->getData()[i * 3 + 1] = 128;
        picture->getData()[i * 3 + 2] = 255;
    }
    Ref<Texture> t = texture(picture, true);
    gl->setTexture(0, t.get());
    struct Level {
        int level;
        int size;
        std::vector<uint8_t> rgb;
    };
    // Each level goes about a third of the way further to white. Byte 0 becomes 84, 169, then 255;
    // byte 128 gains 42, then 84, then reaches 255; byte 255 has nowhere to go. From level 3 down
    // to the single pixel of level 6 all is white.
    const Level levels[] = {
        {0, 64, {0, 128, 255}},  {1, 32, {84, 170, 255}}, {2, 16, {169, 212, 255}},
        {3, 8, {255, 255, 255}}, {6, 1, {255, 255, 255}},
    };
    for (const Level& l : levels) {
        EXPECT_EQ(levelParameter(l.level, GL_TEXTURE_WIDTH), l.size) << "level " << l.level;
        const std::vector<uint8_t> bytes = levelBytes(l.level);
        // The picture has one colour, so the first and the last pixel must agree. A skewed or
        // short row would show at the far end.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), l.rgb)
            << "level " << l.level;
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), l.rgb) << "level " << l.level;
    }
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, SmallDetailTexturesStillGetBothFadedLevels) {
    // 2 x 2: levels 1 and 2 both one pixel, no white level. 4 x 4: the scaled levels are
    // narrower than a padded row.
    for (uint32_t size : {2u, 4u}) {
        Ref<Texture> t = texture(image(size, size, Image::FORMAT_R8G8B8, 0), true);
        gl->setTexture(0, t.get());
        // The same 84 and 169 that byte 0 gives in the 64 x 64 picture: the fade depends on the
        // level, not on the size.
        EXPECT_EQ(levelBytes(1)[0], 84) << size;
        EXPECT_EQ(levelBytes(2)[0], 169) << size;
        EXPECT_EQ(levelParameter(2, GL_TEXTURE_WIDTH), size == 2 ? 1 : 1) << size;
        gl->setTexture(0, nullptr);
    }
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ADetailTextureOfRgbaPixelsGetsOrdinaryMipmaps) {
    Ref<Texture> t = texture(image(4, 4, Image::FORMAT_R8G8B8A8, 0), true);
    gl->setTexture(0, t.get());
    // Black averaged with black stays 0, while the fade would give 84, so one byte tells the two
    // ways apart. The detail flag is set here, so the pixel format decides.
    EXPECT_EQ(levelBytes(1)[0], 0) << "averaged, not faded";
}

TEST_F(GLTest, ATextureThatCantBeUploadedIsLoggedAndDrawnUntextured) {
    struct Case {
        const char* what;
        uint32_t w, h, format;
    };
    // Each case has one reason to fail: the first has a format that uploads elsewhere in these
    // tests, the second a size that does.
    const Case cases[] = {
        {"not a power of two", 100, 64, Image::FORMAT_R8G8B8},
        {"no OpenGL format", 4, 4, Image::FORMAT_GREY8},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the counts start from zero.
        LogCapture log(2);
        Ref<Texture> good = texture(image(4, 4, Image::FORMAT_R8G8B8));
        // Binding a good texture first turns texturing on for the unit, so the GL_FALSE below
        // shows that the failure turned it off.
        gl->setTexture(0, good.get());
        Ref<Texture> bad = texture(image(c.w, c.h, c.format));
        EXPECT_NO_THROW(gl->setTexture(0, bad.get())) << c.what;
        EXPECT_EQ(integer(GL_TEXTURE_2D), GL_FALSE) << c.what;
        EXPECT_EQ(gl->getUnitLayer(0).getTexture().get(), nullptr) << c.what;
        // The mark outlasts the failed call; the second setTexture below adds no line to the log.
        EXPECT_TRUE(bad->isUnusable()) << c.what;
        EXPECT_EQ(log.count("Texture can't be uploaded"), 1) << c.what;
        // Later uses pass it over quietly; a good texture still works.
        gl->setTexture(0, bad.get());
        EXPECT_EQ(log.count("Texture can't be uploaded"), 1) << c.what;
        gl->setTexture(0, good.get());
        EXPECT_EQ(integer(GL_TEXTURE_2D), GL_TRUE) << c.what;
        gl->setTexture(0, nullptr);
    }
}

TEST_F(GLTest, ATextureWithoutLevelsIsRefusedAndTheUnitKeepsItsTexture) {
    Ref<Texture> kept = texture(image(4, 4, Image::FORMAT_R8G8B8));
    gl->setTexture(1, kept.get());
    Ref<Texture> empty = texture(image(4, 4, Image::FORMAT_R8G8B8));
    // Dropped before any bind, so there is nothing to upload. Unlike a picture OpenGL can't take,
    // this is reported by an exception.
    empty->dropLevels();
    EXPECT_EQ(thrownText([&] { gl->setTexture(1, empty.get()); }),
              "Texture has no surface levels defined");
    // The refusal comes before the unit's layer is changed.
    EXPECT_EQ(gl->getUnitLayer(1).getTexture().get(), kept.get());
    // Setting none where there is none does nothing.
    gl->setTexture(0, nullptr);
    // The calls above left unit 1 active. Had the call for unit 0 done any work, it would have
    // selected that unit.
    EXPECT_EQ(gl->getActiveTextureUnit(), 1);
}

TEST_F(GLTest, TheTextureObjectGoesWithItsLastReference) {
    GLuint name = 0;
    {
        Ref<Texture> t = texture(image(4, 4, Image::FORMAT_R8G8B8));
        gl->setTexture(0, t.get());
        // The name is kept as a plain number, which holds no reference and can still be asked
        // about after the block.
        name = static_cast<Quor::Graphics::OpenGL::HardwareSurface_OpenGL*>(
                   t->getHardwareSurface().get())
                   ->getName();
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
        // The unit must let go as well, or t would not be the last reference when the block ends.
        gl->setTexture(0, nullptr);
    }
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

// A layer's texture scale goes into its own unit's texture matrix when its texture or
// coordinate set changes; a new scale alone is not applied.
TEST_F(GLTest, ALayersScaleReachesTheTextureMatrixOfItsUnit) {
    Ref<Texture> detail = texture(image(4, 4, Image::FORMAT_R8G8B8));
    // Only layer 1 is edited, so unit 0 should keep the identity matrix.
    auto scaled = [&](float s, Texture* t) {
        Ref<FullMaterial> m(new FullMaterial());
        m->editLayer(1).setTexture(t);
        m->editLayer(1).setTextureScale(s, s);
        return m;
    };
    const auto activeTexture = Quor::Graphics::OpenGL::theGLEntryPoints().activeTextureARB;
    ASSERT_NE(activeTexture, nullptr);
    // Selects the unit without telling the context and leaves it selected. Before the context is
    // used again, the unit it last chose must be active, or its next matrix call could land on
    // another one.
    auto diagonal = [&](GLenum unit) {
        activeTexture(unit);
        GLfloat m[16] = {};
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        // Elements 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix. A scale of 63 in both
        // directions gives 63, 63, 1, 1.
        return std::vector<GLfloat>{m[0], m[5], m[10], m[15]};
    };
    Ref<FullMaterial> first = scaled(63.0f, detail.get());
    gl->useMaterial(first.get());
    EXPECT_EQ(diagonal(GL_TEXTURE1_ARB), (std::vector<GLfloat>{63, 63, 1, 1}));
    EXPECT_EQ(diagonal(GL_TEXTURE0_ARB), (std::vector<GLfloat>{1, 1, 1, 1}));
    activeTexture(GL_TEXTURE1_ARB); // where the context left it

    Ref<FullMaterial> sameTexture = scaled(2.0f, detail.get());
    // Layer 1 already has this texture, so the new scale of 2 is passed over and 63 stays.
    gl->useMaterial(sameTexture.get());
    EXPECT_EQ(diagonal(GL_TEXTURE1_ARB), (std::vector<GLfloat>{63, 63, 1, 1}));

    // Taking the texture away is a change of texture, so the matrix goes back to identity.
    gl->useMaterial(nullptr);
    EXPECT_EQ(diagonal(GL_TEXTURE1_ARB), (std::vector<GLfloat>{1, 1, 1, 1}));
    // OpenGL keeps an error until it is asked for, so one check at the end covers the calls before
    // it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace QuorTest
