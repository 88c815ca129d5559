// Text drawn through the OpenGL render context on a hidden window of SDL's offscreen
// driver, read back pixel by pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts/Font.h"
#include "engine/fonts/FontFile.h"
#include "engine/fonts/FontManager.h"
#include "engine/fonts/GlyphImage.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/math/Transform.h"
#include "engine/std/UTF8.h"
#include "tests/engine/fonts/FontFixture.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"

using namespace Quor;
using namespace Quor::Fonts;

namespace {

using Box = TBoundingBox<2, int>;

// One corner of a glyph quad: texture coordinates and position.
struct Vertex {
    float s, t, x, y, z;
};

// The interface desktop's view of a width x height target: y down from the top row, and half
// a pixel across and up, so that whole coordinates fall on the pixels' centres.
void useDesktopView(Graphics::RenderContext& context, int width, int height) {
    Matrix44f ortho;
    ortho.at(0, 0) = 2.0f / float(width);
    ortho.at(1, 1) = 2.0f / float(height);
    ortho.at(2, 2) = -2.0f;
    ortho.at(0, 3) = -1.0f;
    ortho.at(1, 3) = -1.0f;
    ortho.at(2, 3) = -1.0f;
    ortho.at(3, 3) = 1.0f;
    context.setMatrix(Graphics::MatrixMode::PROJECTION, ortho);
    context.multiplyTransform(Graphics::MatrixMode::PROJECTION,
                              Transform(Vector3f(0.0f, float(height - 1), 0.0f)));
    context.scale(Graphics::MatrixMode::PROJECTION, 1.0f, -1.0f, 1.0f);
    context.setMatrix(Graphics::MatrixMode::VIEW, Matrix44f::identity());
    context.multiplyTransform(Graphics::MatrixMode::VIEW, Transform(Vector3f(0.5f, -0.5f, 0.0f)));
}

// The first count vertices of the buffer the manager's last text was drawn from.
std::vector<Vertex> drawnVertices(FontManager& fonts, size_t count) {
    std::vector<Vertex> vertices(count);
    Graphics::VertexBuffer* buffer = fonts.getTextBuffer();
    void* data = buffer->lock(Graphics::BufferAccess::READ_ONLY);
    std::copy_n(static_cast<const Vertex*>(data), count, vertices.begin());
    buffer->unlock(data);
    return vertices;
}

// A hidden window of width x height, in the desktop's view unless a test says otherwise.
template <int Width, int Height>
class TextWindowTest : public ::testing::Test, protected QuorTest::GLWindow {
protected:
    static constexpr int W = Width;
    static constexpr int H = Height;

    void SetUp() override {
        ASSERT_TRUE(open(W, H));
        ASSERT_TRUE(context->getFontManager());
        desktopView();
        context->clear();
    }

    void TearDown() override { close(); }

    // Pixel coordinates with y down, whole coordinates on the pixels' corners.
    void plainView() {
        Matrix44f projection = Matrix44f::identity();
        projection.at(0, 0) = 2.0f / W;
        projection.at(1, 1) = -2.0f / H;
        projection.at(0, 3) = -1.0f;
        projection.at(1, 3) = 1.0f;
        context->setMatrix(Graphics::MatrixMode::PROJECTION, projection);
        context->setMatrix(Graphics::MatrixMode::VIEW, Matrix44f::identity());
    }

    void desktopView() { useDesktopView(*context, W, H); }

    FontManager& fonts() { return *context->getFontManager(); }

    // The colour of every pixel, rows from the top.
    static std::vector<unsigned char> readBack() { return QuorTest::readPixels(W, H, true); }

    QuorTest::FakeMessageBox messages;
};

class TextGLTest : public TextWindowTest<160, 64> {};
class WideTextGLTest : public TextWindowTest<800, 100> {};

} // namespace

TEST_F(TextGLTest, ALineOfTextLightsPixelsOnlyInsideItsMeasuredBox) {
    struct Case {
        const char* name;
        std::string text;
        bool tight;
    } cases[] = {
        {"plain", "Hello, World", false},
        {"tight", "Tight jq", true},
        {"Latin-1 letters", "\xC3\x89t\xC3\xA9 \xC3\x80\xC3\xBF", false},
    };
    int32_t id = -1;
    fonts().loadFont(id, FontKey("Verdana", 24));
    const FontMetrics& line = fonts().getFont(id).getVariant(0);
    for (const Case& c : cases) {
        context->clear();
        TextStyle style(id);
        style.setColor(1.0f, 0.0f, 0.0f);
        style.setTight(c.tight);
        const Vector2i at(10, 12);
        Box drawn;
        fonts().drawText(c.text, at, style, &drawn);
        ASSERT_TRUE(drawn.valid) << c.name;

        // drawText's box is the measured box moved to where the text went.
        Box measured;
        fonts().getTextBounds(c.text, style, measured);
        EXPECT_EQ(drawn.max[0] - drawn.min[0], measured.max[0] - measured.min[0]) << c.name;
        EXPECT_EQ(drawn.min[0], at[0]) << c.name; // the first image starts at x
        if (c.tight)
            EXPECT_EQ(drawn.min[1], at[1]) << c.name; // the glyphs' top at y
        else
            EXPECT_GE(drawn.min[1], at[1]) << c.name; // within the line, whose top is at y
        EXPECT_LE(drawn.max[1], at[1] + line.getHeight()) << c.name;

        const std::vector<unsigned char> pixels = readBack();
        Box lit;
        int outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const unsigned char* p = &pixels[static_cast<size_t>((y * W + x) * 4)];
                EXPECT_LE(p[1], 8) << c.name; // red text: no green, no blue
                EXPECT_LE(p[2], 8) << c.name;
                if (p[0] < 32)
                    continue;
                lit.include(Vector2i(x, y));
                outside += !(x >= drawn.min[0] && x < drawn.max[0] && y >= drawn.min[1] &&
                             y < drawn.max[1]);
            }
        EXPECT_EQ(outside, 0) << c.name;
        ASSERT_TRUE(lit.valid) << c.name << ": nothing was drawn";
        // The lit pixels reach near every edge of the box (coverage fades at the rims).
        EXPECT_LE(lit.min[0] - drawn.min[0], 1) << c.name;
        EXPECT_LE(drawn.max[0] - 1 - lit.max[0], 1) << c.name;
        EXPECT_LE(lit.min[1] - drawn.min[1], 1) << c.name;
        EXPECT_LE(drawn.max[1] - 1 - lit.max[1], 1) << c.name;
    }
    EXPECT_TRUE(messages.texts.empty());
}

// The atlas against each glyph drawn from a texture of its own (the smallest powers of two
// above its image, mipmapped, as every texture by default): the same quads, each glyph's
// texture coordinates moved from its atlas region into its own texture, must light every
// pixel exactly alike.
TEST_F(TextGLTest, ATextFromTheAtlasIsPixelForPixelItsGlyphsFromTexturesOfTheirOwn) {
    struct Case {
        FontKey key;
        std::string text;
        bool vertical;
    } cases[] = {
        {FontKey("Verdana", 12), "Jean Luc Scored 13 Points, AV Wa", false},
        {FontKey("Garamond", 24, true, true), "Hall of Fame: g\xC3\xA9j", false},
        {FontKey("Garamond", 32, true, true, false, 1), "Fame 24 @", false},
        {FontKey("Verdana", 18), "Caf\xC3\xA9\xD0\x96", true},
        // Characters the face lacks draw as its missing glyph; the others as they are.
        {FontKey("Verdana", 18),
         "Ann \xE6\xBC\xA2\xE5\xAD\x97\xF0\x9F\x98\x80\xE2\x80\xAE\xE2\x80\x8B\xEF\xBF\xBD "
         "\xE2\x82\xAC\xCE\xA9",
         false},
    };
    for (bool desktop : {false, true})
        for (const Case& c : cases) {
            if (desktop)
                desktopView();
            else
                plainView();
            int32_t id = -1;
            fonts().loadFont(id, c.key);
            Font& font = fonts().getFont(id);
            TextStyle style(id);
            style.setColor(1.0f, 0.9f, 0.2f);
            style.setVertical(c.vertical);
            context->clear();
            fonts().drawText(c.text, Vector2i(6, 8), style);
            const std::vector<unsigned char> atlas = readBack();

            // The quads as the batch placed them.
            std::vector<const Glyph*> glyphs;
            for (size_t pos = 0; pos < c.text.size();) {
                const Glyph& g = font.getGlyph(Quor::Std::nextCharacter(c.text, pos));
                if (g.getAtlasPage())
                    glyphs.push_back(&g);
            }
            ASSERT_EQ(font.getAtlas().getPageCount(), 1u);
            const std::vector<Vertex> batch = drawnVertices(fonts(), 6 * glyphs.size() - 2);

            context->clear();
            QuorTest::FaceProbe probe(resolveFontFile(FONT_FILE), c.key.size);
            context->useMaterial(fonts().getGlyphMaterial());
            context->setColor(1.0f, 0.9f, 0.2f, 1.0f);
            std::unique_ptr<Graphics::VertexBuffer> quad =
                context->createVertexBuffer(80, Graphics::BufferUsage::STATIC_DRAW,
                                            Graphics::VertexFormat::T2F_V3F.getOrdinal());
            size_t pos = 0;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                const Glyph& g = *glyphs[i];
                uint32_t code = 0;
                do
                    code = Quor::Std::nextCharacter(c.text, pos);
                while (&font.getGlyph(code) != &g);
                const auto coverage = probe.coverage(code);
                GlyphBitmap bitmap;
                bitmap.width = coverage.width;
                bitmap.rows = coverage.rows;
                bitmap.pitch = coverage.width;
                bitmap.buffer = coverage.bytes.data();
                Std::Ref<Graphics::Texture> own(new Graphics::Texture(
                    Graphics::Texture::KEEP_LEVELS, makeGlyphImage(bitmap, int(c.key.outline))));
                const auto& image = own->getLevels().front();
                const float tw = float(image->getWidth()), th = float(image->getHeight());
                const Vector2i page = g.getTextureSize();
                Vertex corners[4];
                for (int k = 0; k < 4; ++k) {
                    corners[k] = batch[6 * i + k];
                    corners[k].s =
                        (corners[k].s * float(page[0]) - float(g.getImageOrigin()[0])) / tw;
                    corners[k].t =
                        (corners[k].t * float(page[1]) - float(g.getImageOrigin()[1])) / th;
                }
                quad->setRawData(corners, sizeof corners);
                context->setTexture(0, own.get());
                context->setIndexBuffer(nullptr);
                context->setVertexBuffer(nullptr);
                context->setVertexBuffer(quad.get());
                context->draw(Graphics::DrawMode::TRIANGLE_STRIP, 0, 4);
                context->setTexture(0, nullptr);
            }
            context->setVertexBuffer(nullptr);
            const std::vector<unsigned char> own = readBack();
            size_t differing = 0, lit = 0;
            for (size_t k = 0; k < own.size(); ++k) {
                differing += own[k] != atlas[k];
                lit += own[k] != 0;
            }
            EXPECT_EQ(differing, 0u) << c.text << (desktop ? " in the desktop's view" : "");
            EXPECT_GT(lit, 100u) << c.text;
        }
    EXPECT_TRUE(messages.texts.empty());
}

// Every printable ASCII character in one text, in white on black in the desktop's view: each
// glyph's pixels are its coverage, every row and column of it, the one row of a small
// hyphen or underscore included (where the glyphs of a pair overlap, neither is looked at).
// A larger size takes the characters in two texts, one line each.
TEST_F(WideTextGLTest, EveryPrintableCharacterDrawsItsWholeImage) {
    std::string all;
    for (char c = '!'; c <= '~'; ++c)
        all += c;
    struct Case {
        FontKey key;
        std::vector<std::string> lines;
    } cases[] = {
        {FontKey("Verdana", 12), {all}},
        {FontKey("Garamond", 24, true, true), {all.substr(0, 47), all.substr(47)}},
    };
    for (const Case& c : cases) {
        int32_t id = -1;
        fonts().loadFont(id, c.key);
        QuorTest::FaceProbe probe(resolveFontFile(FONT_FILE), c.key.size);
        for (size_t line = 0; line < c.lines.size(); ++line) {
            const std::string& text = c.lines[line];
            context->clear();
            Box drawn;
            fonts().drawText(text, Vector2i(2, 4 + 40 * int(line)), TextStyle(id), &drawn);
            ASSERT_LE(drawn.max[0], W) << c.key.size;
            const std::vector<unsigned char> pixels = readBack();
            // Each quad's image corner: half a pixel down and right of its top-left corner.
            const std::vector<Vertex> quads = drawnVertices(fonts(), 6 * text.size() - 2);
            std::vector<Box> images;
            for (size_t i = 0; i < text.size(); ++i) {
                const Vertex& topLeft = quads[6 * i + 2];
                const Vertex& bottomRight = quads[6 * i + 1];
                images.push_back(
                    Box(Vector2i(int(topLeft.x + 0.5f), int(topLeft.y + 0.5f)),
                        Vector2i(int(bottomRight.x + 0.5f), int(bottomRight.y + 0.5f))));
            }
            for (size_t i = 0; i < text.size(); ++i) {
                const char ch = text[i];
                const auto coverage = probe.coverage(static_cast<unsigned>(ch));
                ASSERT_EQ(images[i].max[0] - images[i].min[0], coverage.width) << ch;
                int inked = 0, wrong = 0;
                for (int y = 0; y < coverage.rows; ++y)
                    for (int x = 0; x < coverage.width; ++x) {
                        const Vector2i at(images[i].min[0] + x, images[i].min[1] + y);
                        bool shared = false;
                        for (size_t j = 0; j < images.size(); ++j)
                            shared |= j != i && at[0] >= images[j].min[0] &&
                                      at[0] < images[j].max[0] && at[1] >= images[j].min[1] &&
                                      at[1] < images[j].max[1];
                        if (shared)
                            continue;
                        const int expected = coverage.bytes[size_t(y * coverage.width + x)];
                        const int got = pixels[size_t((at[1] * W + at[0]) * 4)];
                        inked += got > 0;
                        wrong += std::abs(got - expected) > 1;
                    }
                EXPECT_GT(inked, 0) << "'" << ch << "' at " << c.key.size << " draws nothing";
                EXPECT_EQ(wrong, 0) << "'" << ch << "' at " << c.key.size;
            }
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}
