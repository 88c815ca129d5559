// Shared pieces of the font suites: a recording render context that also keeps the
// placements it was given, and FreeType's own answers for a glyph, read straight from the
// face so that expectations never hard-code one font version.
#pragma once
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "engine/fonts/Font.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/Texture.h"
#include "engine/io/IWriter.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/math/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/ThrownText.h"

namespace QuorTest {

using namespace Quor;
using namespace Quor::Fonts;

class PlacingRenderContext : public QuorTest::RecordingRenderContext {
public:
    std::vector<Vector3f> pushed;
    std::vector<Graphics::Texture*> textures;

    void pushTransform(const Graphics::MatrixMode& mode, const Transform& t) override {
        RecordingRenderContext::pushTransform(mode, t);
        pushed.push_back(t.getTranslation());
    }
    void setTexture(uint32_t unit, Graphics::Texture* texture) override {
        RecordingRenderContext::setTexture(unit, texture);
        textures.push_back(texture);
    }
};

// What FreeType says of one character at one size, in whole pixels.
struct FaceGlyph {
    unsigned index = 0;
    int width = 0, rows = 0;
    int bearingX = 0, bearingY = 0, advance = 0;
    int vertBearingX = 0, vertBearingY = 0, vertAdvance = 0;
};

class FaceProbe {
public:
    FaceProbe(const std::string& path, unsigned size) {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, path.c_str(), 0, &face_), 0) << path;
        EXPECT_EQ(FT_Set_Char_Size(face_, 0, size * 64, 72, 72), 0);
    }
    ~FaceProbe() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FaceProbe(const FaceProbe&) = delete;
    FaceProbe& operator=(const FaceProbe&) = delete;

    FaceGlyph glyph(unsigned code) const {
        FaceGlyph g;
        g.index = FT_Get_Char_Index(face_, code);
        EXPECT_EQ(FT_Load_Glyph(face_, g.index, FT_LOAD_DEFAULT), 0);
        EXPECT_EQ(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        g.width = static_cast<int>(face_->glyph->bitmap.width);
        g.rows = static_cast<int>(face_->glyph->bitmap.rows);
        g.bearingX = static_cast<int>(m.horiBearingX / 64);
        g.bearingY = static_cast<int>(m.horiBearingY / 64);
        g.advance = static_cast<int>(m.horiAdvance / 64);
        g.vertBearingX = static_cast<int>(m.vertBearingX / 64);
        g.vertBearingY = static_cast<int>(m.vertBearingY / 64);
        g.vertAdvance = static_cast<int>(m.vertAdvance / 64);
        return g;
    }
    // FreeType's coverage bitmap of a character, rows from the top.
    struct Coverage {
        int width = 0, rows = 0;
        std::vector<uint8_t> bytes;
    };
    Coverage coverage(unsigned code) const {
        Coverage c;
        EXPECT_EQ(FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT), 0);
        EXPECT_EQ(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& b = face_->glyph->bitmap;
        c.width = static_cast<int>(b.width);
        c.rows = static_cast<int>(b.rows);
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.width; ++x)
                c.bytes.push_back(b.buffer[y * b.pitch + x]);
        return c;
    }
    // The pen's move between two characters, in whole pixels.
    int kerning(unsigned left, unsigned right) const {
        FT_Vector v{0, 0};
        FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                       FT_KERNING_DEFAULT, &v);
        return static_cast<int>(v.x / 64);
    }
    bool hasKerning() const { return FT_HAS_KERNING(face_); }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

using QuorTest::thrownText;

// A context with its font manager, initialised, log emptied.
class FontFixture : public ::testing::Test {
protected:
    FontFixture() : context(new PlacingRenderContext()) {
        context->initialize();
        context->clearCalls();
    }

    Fonts::FontManager& fonts() { return *context->getFontManager(); }
    Fonts::Font& load(const Fonts::FontKey& key) {
        int32_t id = -1;
        fonts().loadFont(id, key);
        return fonts().getFont(id);
    }

    Std::Ref<PlacingRenderContext> context;
};

using Box = TBoundingBox<2, int>;

inline ::testing::AssertionResult sameBox(const Box& actual, const Box& expected) {
    if (actual.valid == expected.valid &&
        (!actual.valid || (actual.min[0] == expected.min[0] && actual.min[1] == expected.min[1] &&
                           actual.max[0] == expected.max[0] && actual.max[1] == expected.max[1])))
        return ::testing::AssertionSuccess();
    const auto text = [](const Box& b) {
        if (!b.valid)
            return std::string("invalid");
        return "(" + std::to_string(b.min[0]) + "," + std::to_string(b.min[1]) + ")-(" +
               std::to_string(b.max[0]) + "," + std::to_string(b.max[1]) + ")";
    };
    return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

// A real font whose glyphs for a few codes are set by hand, so that the layout rule can be
// checked with exact numbers:
//   'a' 5 x 7 at (1, -7), advance 7; vertical at (-2, 1), advance 9
//   'b' 6 x 10 at (0, -10), advance 7, kerned by -2 after 'a'; vertical at (-3, 0), advance 11
//   ' ' 0 x 0 at (0, 0), advance 4, no texture
//   U+00E9 8 x 11 at (2, -11), advance 10
// with the line 12 up and 4 down (vertical: 5 and 5).
class SyntheticFontFixture : public FontFixture {
protected:
    SyntheticFontFixture() : font(load(FontKey("Verdana", 18))) {
        set('a', {5, 7}, {1, -7}, 7, {-2, 1}, 9);
        set('b', {6, 10}, {0, -10}, 7, {-3, 0}, 11);
        set(' ', {0, 0}, {0, 0}, 4, {0, 0}, 4);
        set(0xE9, {8, 11}, {2, -11}, 10, {-4, 0}, 12);
        const uint32_t codes[] = {'a', 'b', ' ', 0xE9};
        for (uint32_t second : codes)
            for (uint32_t first : codes)
                font.getGlyph(second).getVariant(0).setKerning(index(first), 0);
        font.getGlyph('b').getVariant(0).setKerning(index('a'), -2);
        font.getVariant(0) = FontMetrics{12, 4, 0};
        font.getVariant(1) = FontMetrics{5, 5, 0};
        EXPECT_TRUE(font.hasKerning());
    }

    uint32_t index(uint32_t code) { return font.getGlyph(code).getGlyphIndex(); }

    void set(uint32_t code, Vector2i size, Vector2i offset, int advance, Vector2i vOffset,
             int vAdvance) {
        Glyph& g = font.getGlyph(code);
        g.setSize(size[0], size[1]);
        g.getVariant(0).offset = offset;
        g.getVariant(0).advance = advance;
        g.getVariant(1).offset = vOffset;
        g.getVariant(1).advance = vAdvance;
    }

    static TextStyle style(bool vertical, bool tight) {
        TextStyle s;
        s.setVertical(vertical);
        s.setTight(tight);
        return s;
    }

    Box bounds(const std::string& text, const TextStyle& s) {
        Box b = rect(-99, -99, 99, 99);
        fonts().getTextBounds(text, s, b);
        return b;
    }

    Font& font;
};

} // namespace QuorTest
