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

class TextDrawTest : public SyntheticFontFixture {
protected:
    // Draws and gives back the box; the placements and textures are left in the context.
    Box draw(const std::string& text, Vector2i at, const TextStyle& s) {
        context->pushed.clear();
        context->textures.clear();
        context->clearCalls();
        Box drawn = box(-99, -99, 99, 99);
        fonts().drawText(text, at, s, &drawn);
        return drawn;
    }
    Graphics::Texture* texture(uint8_t code) { return font.getGlyph(code).getTexture().get(); }
};

std::vector<float> quadData(Graphics::VertexBuffer& quad) {
    void* data = quad.lock(Graphics::BufferAccess::READ_ONLY);
    const float* f = static_cast<const float*>(data);
    std::vector<float> values(f, f + 20);
    quad.unlock(data);
    return values;
}

} // namespace

TEST_F(TextDrawTest, EachTexturedGlyphIsDrawnAtThePenAndTheBoxIsWhatWasPlaced) {
    struct Case {
        const char* name;
        std::string text;
        bool vertical, tight;
        std::vector<Vector3f> placements;
        std::vector<uint8_t> drawnCodes;
        Box expected;
    } cases[] = {
        // The line's top at y = 50, the first image at x = 100.
        {"kerned pair",
         "ab",
         false,
         false,
         {{99, 62, 0}, {104, 62, 0}},
         {'a', 'b'},
         box(100, 52, 110, 62)},
        // The glyphs' own top at y = 50.
        {"tight",
         "ab",
         false,
         true,
         {{99, 60, 0}, {104, 60, 0}},
         {'a', 'b'},
         box(100, 50, 110, 60)},
        // A blank is not drawn, yet it moves the pen and widens the box.
        {"leading blank", " a", false, false, {{104, 62, 0}}, {'a'}, box(100, 55, 110, 62)},
        {"high byte", "\xE9", false, false, {{98, 62, 0}}, {0xE9}, box(100, 51, 108, 62)},
        // Top to bottom: the line's left at x = 100, the first image at y = 50, no kerning.
        {"vertical",
         "ab",
         true,
         false,
         {{105, 49, 0}, {105, 58, 0}},
         {'a', 'b'},
         box(102, 50, 108, 68)},
    };
    for (const Case& c : cases) {
        TextStyle s;
        s.setVertical(c.vertical);
        s.setTight(c.tight);
        EXPECT_TRUE(sameBox(draw(c.text, Vector2i(100, 50), s), c.expected)) << c.name;
        ASSERT_EQ(context->pushed.size(), c.placements.size()) << c.name;
        ASSERT_EQ(context->textures.size(), c.drawnCodes.size()) << c.name;
        for (size_t i = 0; i < c.placements.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(context->pushed[i][k], c.placements[i][k]) << c.name << " " << i;
            EXPECT_EQ(context->textures[i], texture(c.drawnCodes[i])) << c.name << " " << i;
        }
        EXPECT_EQ(context->count("pushTransform(VIEW)"), int(c.placements.size())) << c.name;
        EXPECT_EQ(context->count("popTransform(VIEW)"), int(c.placements.size())) << c.name;
        EXPECT_EQ(context->count("drawVertices(TRIANGLE_STRIP,0,4)"), int(c.placements.size()))
            << c.name;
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
    const auto firstDraw = at("drawVertices(TRIANGLE_STRIP,0,4)");
    ASSERT_LT(firstDraw, static_cast<long>(calls.size()));
    EXPECT_LT(blend, colour);
    EXPECT_LT(colour, firstDraw);
    // The scene's material comes back after the last glyph.
    const auto lastDraw =
        std::find(calls.rbegin(), calls.rend(), "drawVertices(TRIANGLE_STRIP,0,4)");
    EXPECT_NE(std::find(calls.rbegin(), lastDraw, "applyBlendFunction(ONE,ZERO)"), lastDraw);
}

TEST_F(TextDrawTest, GlyphsNeverDrawFromALeftOverIndexBuffer) {
    std::unique_ptr<Graphics::IndexBuffer> indices = context->createIndexBuffer(
        12, Graphics::BufferUsage::STATIC_DRAW, Graphics::IndexType::UINT16);
    context->setIndexBuffer(indices.get());
    draw("a", Vector2i(0, 0), TextStyle());
    EXPECT_EQ(context->count("drawIndices"), 0);
    EXPECT_EQ(context->count("drawVertices(TRIANGLE_STRIP,0,4)"), 1);
    EXPECT_EQ(context->getIndexBuffer(), nullptr);
    context->setIndexBuffer(nullptr);
}

TEST_F(TextDrawTest, TheQuadSpansTheImageWithHalfATexelInset) {
    Glyph& a = font.getGlyph('a');
    ASSERT_TRUE(a.isGeometryDirty());
    draw("a", Vector2i(0, 0), TextStyle());
    EXPECT_FALSE(a.isGeometryDirty());
    const float tw = static_cast<float>(a.getTextureSize()[0]);
    const float th = static_cast<float>(a.getTextureSize()[1]);
    const float sL = 0.5f / tw, sR = 5.0f / tw + 0.5f / tw, tT = 0.5f / th,
                tB = 7.0f / th + 0.5f / th;
    // 'a' is 5 x 7 at (1, -7) horizontally and at (-2, 1) vertically.
    const std::vector<float> horizontal = {sL, tB, 1, 0,  0, sR, tB, 6, 0,  0,
                                           sL, tT, 1, -7, 0, sR, tT, 6, -7, 0};
    const std::vector<float> vertical = {sL, tB, -2, 8, 0, sR, tB, 3, 8, 0,
                                         sL, tT, -2, 1, 0, sR, tT, 3, 1, 0};
    EXPECT_EQ(quadData(*a.getQuad(0)), horizontal);
    EXPECT_EQ(quadData(*a.getQuad(1)), vertical);
    EXPECT_EQ(a.getQuad(0)->getSize(), Glyph::QUAD_BYTES);
    EXPECT_EQ(&a.getQuad(0)->getUsage(), &Graphics::BufferUsage::STATIC_DRAW);

    // A change through the variant is drawn at the next draw, and only then.
    a.getVariant(0).offset = Vector2i(2, -7);
    EXPECT_TRUE(a.isGeometryDirty());
    a.setSize(5, 7);
    draw("a", Vector2i(0, 0), TextStyle());
    EXPECT_EQ(quadData(*a.getQuad(0))[2], 2.0f);
    a.setSize(5, 7); // the same size changes nothing
    EXPECT_FALSE(a.isGeometryDirty());
}
