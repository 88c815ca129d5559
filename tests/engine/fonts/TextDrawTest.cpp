#include "tests/engine/fonts/FontFixture.h"

#include <string>
#include <vector>

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/VertexBuffer.h"

using namespace Quor;
using namespace Quor::Fonts;
using namespace QuorTest;

namespace {

// One corner of a glyph quad as drawn: texture coordinates and position.
struct Vertex {
    float s, t, x, y, z;
};

class TextDrawTest : public SyntheticFontFixture {
protected:
    // Draws and gives back the box; the calls and textures are left in the context.
    Box draw(const std::string& text, Vector2i at, const TextStyle& s) {
        context->pushed.clear();
        context->textures.clear();
        context->clearCalls();
        Box drawn = rect(-99, -99, 99, 99);
        fonts().drawText(text, at, s, &drawn);
        return drawn;
    }

    // The first count vertices of the buffer the last text was drawn from.
    std::vector<Vertex> drawnVertices(size_t count) {
        Graphics::VertexBuffer* buffer = fonts().getTextBuffer();
        EXPECT_NE(buffer, nullptr);
        if (!buffer)
            return {};
        void* data = buffer->lock(Graphics::BufferAccess::READ_ONLY);
        const Vertex* v = static_cast<const Vertex*>(data);
        std::vector<Vertex> vertices(v, v + count);
        buffer->unlock(data);
        return vertices;
    }
};

std::string strip(size_t quads) {
    return "drawVertices(TRIANGLE_STRIP,0," + std::to_string(6 * quads - 2) + ")";
}

} // namespace

TEST_F(TextDrawTest, EachGlyphWithAnImageIsAQuadOfOneStripAndTheBoxIsWhatWasPlaced) {
    struct Case {
        const char* name;
        std::string text;
        bool vertical, tight;
        std::vector<uint32_t> codes; // of the quads, in order
        std::vector<Box> quads;
        Box expected;
    } cases[] = {
        // The line's top at y = 50, the first image at x = 100; 'b' kerned by -2 after 'a'.
        {"kerned pair",
         "ab",
         false,
         false,
         {'a', 'b'},
         {rect(100, 55, 105, 62), rect(104, 52, 110, 62)},
         rect(100, 52, 110, 62)},
        // The glyphs' own top at y = 50.
        {"tight",
         "ab",
         false,
         true,
         {'a', 'b'},
         {rect(100, 53, 105, 60), rect(104, 50, 110, 60)},
         rect(100, 50, 110, 60)},
        // A blank is not drawn, yet it moves the pen and widens the box.
        {"leading blank",
         " a",
         false,
         false,
         {'a'},
         {rect(105, 55, 110, 62)},
         rect(100, 55, 110, 62)},
        {"two bytes, one glyph",
         "\xC3\xA9",
         false,
         false,
         {0xE9},
         {rect(100, 51, 108, 62)},
         rect(100, 51, 108, 62)},
        // Top to bottom: the line's left at x = 100, the first image at y = 50, no kerning.
        {"vertical",
         "ab",
         true,
         false,
         {'a', 'b'},
         {rect(103, 50, 108, 57), rect(102, 58, 108, 68)},
         rect(102, 50, 108, 68)},
    };
    for (const Case& c : cases) {
        TextStyle s;
        s.setVertical(c.vertical);
        s.setTight(c.tight);
        EXPECT_TRUE(sameBox(draw(c.text, Vector2i(100, 50), s), c.expected)) << c.name;
        const size_t n = c.quads.size();
        EXPECT_EQ(context->count("drawVertices"), 1) << c.name;
        EXPECT_EQ(context->count(strip(n)), 1) << c.name;
        EXPECT_EQ(context->count("pushTransform"), 0) << c.name;
        // The font's one atlas texture.
        ASSERT_EQ(context->textures.size(), 1u) << c.name;
        EXPECT_EQ(context->textures[0], font.getGlyph(c.codes[0]).getTexture().get()) << c.name;

        const std::vector<Vertex> v = drawnVertices(6 * n - 2);
        for (size_t i = 0; i < n; ++i) {
            const Glyph& g = font.getGlyph(c.codes[i]);
            const Box& q = c.quads[i];
            const Vector2i page = g.getTextureSize();
            const Vector2i& texel = g.getImageOrigin();
            // The glyph's region; the edges half a pixel up and left, between the pixels
            // of the desktop's view.
            const float sL = float(texel[0]) / float(page[0]);
            const float sR = float(texel[0] + g.getSize()[0]) / float(page[0]);
            const float tT = float(texel[1]) / float(page[1]);
            const float tB = float(texel[1] + g.getSize()[1]) / float(page[1]);
            const float x0 = float(q.min[0]) - 0.5f, x1 = float(q.max[0]) - 0.5f;
            const float y0 = float(q.min[1]) - 0.5f, y1 = float(q.max[1]) - 0.5f;
            const Vertex corners[4] = {
                {sL, tB, x0, y1, 0}, {sR, tB, x1, y1, 0}, {sL, tT, x0, y0, 0}, {sR, tT, x1, y0, 0}};
            for (int k = 0; k < 4; ++k) {
                const Vertex& got = v[6 * i + k];
                const Vertex& want = corners[k];
                EXPECT_TRUE(got.s == want.s && got.t == want.t && got.x == want.x &&
                            got.y == want.y && got.z == 0.0f)
                    << c.name << " quad " << i << " corner " << k;
            }
            // The two vertices that join it to the quad before: that one's last, its first.
            if (i > 0) {
                EXPECT_EQ(v[6 * i - 2].x, v[6 * i - 3].x) << c.name;
                EXPECT_EQ(v[6 * i - 2].y, v[6 * i - 3].y) << c.name;
                EXPECT_EQ(v[6 * i - 1].x, v[6 * i].x) << c.name;
                EXPECT_EQ(v[6 * i - 1].y, v[6 * i].y) << c.name;
            }
        }
    }
}

TEST_F(TextDrawTest, AnEmptyTextDrawsNothingAndGivesAnInvalidBox) {
    EXPECT_TRUE(sameBox(draw("", Vector2i(3, 4), TextStyle()), Box()));
    EXPECT_TRUE(context->calls.empty());
    fonts().drawText("", Vector2i(3, 4), TextStyle()); // no box asked for
    EXPECT_TRUE(context->calls.empty());
}

TEST_F(TextDrawTest, DrawsWithTheGlyphMaterialAndColourThenPutsTheMaterialBack) {
    Std::Ref<Graphics::FullMaterial> scene(new Graphics::FullMaterial());
    context->useMaterial(scene.get());
    TextStyle s(Vector4f(0.5f, 0.25f, 1.0f, 0.75f));
    draw("ab", Vector2i(0, 0), s);
    EXPECT_EQ(context->getCurrentMaterial(), scene.get());
    const auto& calls = context->calls;
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    const auto blend = at("applyBlendFunction(SOURCE_ALPHA,ONE_MINUS_SOURCE_ALPHA)");
    const auto colour = at("applyColor(0.5,0.25,1,0.75)");
    const auto drawn = at(strip(2));
    ASSERT_LT(drawn, static_cast<long>(calls.size()));
    EXPECT_LT(blend, colour);
    EXPECT_LT(colour, drawn);
    // The scene's material comes back after the text.
    EXPECT_NE(std::find(calls.begin() + drawn, calls.end(), "applyBlendFunction(ONE,ZERO)"),
              calls.end());
}

TEST_F(TextDrawTest, TextsOfAFontShareItsTextureUntilANewGlyphComes) {
    draw("ab", Vector2i(0, 0), TextStyle());
    const Std::Ref<Graphics::Texture> first = font.getGlyph('a').getTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(font.getGlyph('b').getTexture(), first);
    draw("ba a", Vector2i(0, 20), TextStyle());
    ASSERT_EQ(context->textures.size(), 1u);
    EXPECT_EQ(context->textures[0], first.get());
    // A glyph not drawn before goes into the atlas: the texture after holds it and the rest.
    draw("a\xC3\xA9", Vector2i(0, 40), TextStyle());
    const Std::Ref<Graphics::Texture> second = font.getGlyph(0xE9).getTexture();
    EXPECT_NE(second, first);
    EXPECT_EQ(font.getGlyph('a').getTexture(), second);
    ASSERT_EQ(context->textures.size(), 1u);
    EXPECT_EQ(context->textures[0], second.get());
    EXPECT_EQ(font.getAtlas().getPageCount(), 1u);
}

TEST_F(TextDrawTest, GlyphsOnSeveralAtlasPagesDrawAsOneStripPerPage) {
    // At this size a page of the largest side holds a few dozen glyphs.
    Font& large = load(FontKey("Verdana", 280));
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TextStyle s(large.getId());
    s.setTight(true);
    draw(text, Vector2i(0, 0), s);
    const size_t pages = large.getAtlas().getPageCount();
    ASSERT_GE(pages, 2u);
    EXPECT_EQ(context->count("drawVertices(TRIANGLE_STRIP"), int(pages));
    EXPECT_EQ(context->textures.size(), pages);
    // Every letter has its region, on one of the pages, none overlapping another.
    std::vector<std::pair<GlyphAtlas::Page*, Box>> regions;
    for (char letter : text) {
        const Glyph& g = large.getGlyph(static_cast<uint8_t>(letter));
        ASSERT_NE(g.getAtlasPage(), nullptr) << letter;
        const Vector2i& o = g.getImageOrigin();
        const Box r = rect(o[0], o[1], o[0] + g.getSize()[0], o[1] + g.getSize()[1]);
        EXPECT_LE(r.max[0], int(GlyphAtlas::MAX_SIDE));
        EXPECT_LE(r.max[1], int(GlyphAtlas::MAX_SIDE));
        for (const auto& other : regions) {
            const bool overlap = other.first == g.getAtlasPage() &&
                                 r.min[0] < other.second.max[0] && other.second.min[0] < r.max[0] &&
                                 r.min[1] < other.second.max[1] && other.second.min[1] < r.max[1];
            EXPECT_FALSE(overlap) << letter;
        }
        regions.emplace_back(g.getAtlasPage(), r);
    }
}

TEST_F(TextDrawTest, ALongTextGrowsTheBufferAndBindsItAgain) {
    draw("a", Vector2i(0, 0), TextStyle());
    ASSERT_EQ(context->getVertexBuffer(), fonts().getTextBuffer());
    const uint32_t before = fonts().getTextBuffer()->getSize();
    const std::string text(1000, 'a');
    draw(text, Vector2i(0, 0), TextStyle());
    EXPECT_GT(fonts().getTextBuffer()->getSize(), before);
    // The buffer was current: the context learns of its new block before the draw.
    EXPECT_EQ(context->count("bindVertexBuffer"), 1);
    EXPECT_EQ(context->count(strip(1000)), 1);
    const std::vector<Vertex> v = drawnVertices(6 * 1000 - 2);
    EXPECT_EQ(v.back().x, v[3].x + 999.0f * float(font.getGlyph('a').getVariant(0).advance));
}

TEST_F(TextDrawTest, GlyphsNeverDrawFromALeftOverIndexBuffer) {
    std::unique_ptr<Graphics::IndexBuffer> indices = context->createIndexBuffer(
        12, Graphics::BufferUsage::STATIC_DRAW, Graphics::IndexType::UINT16);
    context->setIndexBuffer(indices.get());
    draw("a", Vector2i(0, 0), TextStyle());
    EXPECT_EQ(context->count("drawIndices"), 0);
    EXPECT_EQ(context->count(strip(1)), 1);
    EXPECT_EQ(context->getIndexBuffer(), nullptr);
    context->setIndexBuffer(nullptr);
}

TEST_F(TextDrawTest, AGlyphLargerThanAnAtlasPageIsLoggedAndLeftOut) {
    Font& huge = load(FontKey("Verdana", 1400));
    TextStyle s(huge.getId());
    s.setTight(true);
    QuorTest::LogCapture log;
    Box drawn;
    fonts().drawText("W.", Vector2i(0, 0), s, &drawn);
    EXPECT_TRUE(drawn.valid);
    EXPECT_EQ(log.count("is larger than a font atlas page and isn't drawn"), 1);
    // The period fits and is drawn alone.
    EXPECT_EQ(context->count(strip(1)), 1);
    ASSERT_EQ(huge.getAtlas().getPageCount(), 1u);
}
