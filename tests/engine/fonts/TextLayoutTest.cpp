/*
 * Checks how texts are measured and how many of their leading bytes fit into a given room. The
 * tests on the synthetic font compare against fixed numbers; the one on a real face works its
 * boxes out from the glyph metrics and kerning that FaceProbe reports. Boxes are relative to the
 * pen's start on the baseline, with y growing downwards, so whatever stands above the baseline has
 * a negative y.
 */
#include "tests/engine/fonts/FontFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/fonts/FontFile.h"

using namespace Quor;
using namespace Quor::Fonts;
using namespace QuorTest;

using TextLayoutTest = SyntheticFontFixture;

// Along the text a box runs over the glyphs themselves; across it, unless tight, it takes the
// whole line, here -12 to 4 whatever the characters. An empty text gives a default Box, while a
// lone blank gives one of no width but full line height. In "ba" the a, which alone ends at 6, is
// moved on by 7 and ends at 13. Vertical text swaps the two directions.
TEST_F(TextLayoutTest, BoundsFollowTheGlyphsAlongAndTheLineAcross) {
    struct Case {
        const char* name;
        std::string text;
        bool vertical, tight;
        Box expected;
    } cases[] = {
        {"empty", "", false, false, Box()},
        {"one glyph", "a", false, false, rect(1, -12, 6, 4)},
        {"kerned pair", "ab", false, false, rect(1, -12, 11, 4)},
        {"unkerned pair", "ba", false, false, rect(0, -12, 13, 4)},
        {"tight pair", "ab", false, true, rect(1, -10, 11, 0)},
        {"a blank alone", " ", false, false, rect(0, -12, 0, 4)},
        {"a blank alone, tight", " ", false, true, rect(0, 0, 0, 0)},
        {"inner blank", "a b", false, false, rect(1, -12, 17, 4)},
        {"two bytes, one character", "\xC3\xA9", false, false, rect(2, -12, 10, 4)},
        {"after a", "a\xC3\xA9", false, true, rect(1, -11, 17, 0)},
        {"vertical, never kerned", "ab", true, false, rect(-5, 1, 5, 19)},
        {"vertical tight", "ab", true, true, rect(-3, 1, 3, 19)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameBox(bounds(c.text, style(c.vertical, c.tight)), c.expected)) << c.name;
}

// A room of -1 leaves that direction unlimited, while 0 is a real limit. What counts is the box's
// extent, not the distance from the pen's start: "ab" spans 1 to 11 and so fits into 10. Without
// tight the full line height of 16 must fit, so a height of 15 holds nothing, not even a blank.
TEST_F(TextLayoutTest, FittingCountsTheLeadingCharactersWhoseBoxFits) {
    struct Case {
        const char* name;
        std::string text;
        bool tight;
        Vector2i room;
        size_t expected;
    } cases[] = {
        {"empty", "", false, {-1, -1}, 0},
        {"no limits", "ab a\xC3\xA9", false, {-1, -1}, 6},
        {"exactly as wide", "ab", false, {10, -1}, 2},
        {"one pixel less", "ab", false, {9, -1}, 1},
        {"narrower than the first glyph", "ab", false, {4, -1}, 0},
        {"zero width holds a leading blank only", " a", false, {0, -1}, 1},
        {"exactly the line height", "ab", false, {-1, 16}, 2},
        {"below the line height", "ab", false, {-1, 15}, 0},
        {"below the line height, glyphs would fit", " ", false, {100, 15}, 0},
        {"tight: the glyphs' own height", "ab", true, {-1, 10}, 2},
        {"tight: a taller second glyph", "ab", true, {-1, 9}, 1},
        {"tight: a blank has no height", " ", true, {-1, 0}, 1},
        // Whole characters: the length is in bytes, never inside one.
        {"both of two-byte characters", "\xC3\xA9\xC3\xA9", false, {18, -1}, 4},
        {"one of two-byte characters", "\xC3\xA9\xC3\xA9", false, {17, -1}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fonts().getFittingLength(c.text, style(false, c.tight), c.room), c.expected)
            << c.name;
    // Vertical text fits along its height and across its width.
    EXPECT_EQ(fonts().getFittingLength("ab", style(true, false), Vector2i(10, 18)), 2u);
    // Both glyphs together span 1 to 19, so 17 is one short and the b is dropped.
    EXPECT_EQ(fonts().getFittingLength("ab", style(true, false), Vector2i(10, 17)), 1u);
    // Across, the vertical line takes 10, from -5 to 5, so a width of 9 refuses even the first
    // character although the height is unlimited.
    EXPECT_EQ(fonts().getFittingLength("ab", style(true, false), Vector2i(9, -1)), 0u);
}

TEST_F(TextLayoutTest, AnUnknownFontIdMeasuresWithTheFirstFont) {
    Font& other = load(FontKey("Verdana", 40));
    // The fixture's font must have the lower id, or falling back to the first font couldn't be
    // told from picking the new one.
    ASSERT_GT(other.getId(), font.getId());
    TextStyle unknown(-1), missing(other.getId() + 1000), big(other.getId());
    EXPECT_TRUE(sameBox(bounds("ab", unknown), rect(1, -12, 11, 4)));
    EXPECT_TRUE(sameBox(bounds("ab", missing), rect(1, -12, 11, 4)));
    // A valid id still selects its own font: the line of size 40 reaches further down than 4.
    // Without this check, a lookup that ignored ids altogether would pass.
    EXPECT_GT(bounds("ab", big).max[1], 4);
}

namespace {

using RealFaceTest = FontFixture;

// Where the glyph images of a text of these code points lie, worked out from FreeType's
// answers alone.
Box expectedGlyphBox(const FaceProbe& probe, const std::vector<unsigned>& codes) {
    Box b;
    int pen = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        // Kerning belongs to a pair, so it moves the pen before the second glyph of the pair is
        // placed; the first glyph has none.
        if (i > 0)
            pen += probe.kerning(codes[i - 1], codes[i]);
        const FaceGlyph g = probe.glyph(codes[i]);
        // bearingY counts upwards from the baseline: a glyph with bearingY 10 and 12 rows covers y
        // from -10 to 2.
        b.unite(
            rect(pen + g.bearingX, -g.bearingY, pen + g.bearingX + g.width, -g.bearingY + g.rows));
        // The pen moves by the advance, not by the image's width, so the advance of the last glyph
        // adds nothing to the box.
        pen += g.advance;
    }
    return b;
}

} // namespace

TEST_F(RealFaceTest, TextsMeasureAsFreeTypePlacesTheirGlyphs) {
    const unsigned size = 18;
    FaceProbe probe(resolveFontFile(FONT_FILE), size);
    const Font& font = load(FontKey("Verdana", size));
    const FontMetrics& line = font.getVariant(0);
    TextStyle tight;
    tight.setTight(true);
    struct Text {
        std::string utf8;
        std::vector<unsigned> codes;
    } texts[] = {
        {"ab", {'a', 'b'}},
        {"AV", {'A', 'V'}},
        {"Windowed Mode: ",
         {'W', 'i', 'n', 'd', 'o', 'w', 'e', 'd', ' ', 'M', 'o', 'd', 'e', ':', ' '}},
        {"Caf\xC3\xA9 \xC3\x80 la", {'C', 'a', 'f', 0xE9, ' ', 0xC0, ' ', 'l', 'a'}},
        {"\x01\x7F\xC2\x80\xC3\xBF", {0x01, 0x7F, 0x80, 0xFF}},
        // Beyond Latin-1: Cyrillic, the euro, CJK and an emoji the face lacks (its missing
        // glyph), a right-to-left override, a zero-width space, the replacement character.
        {"\xD0\x96\xE2\x82\xAC\xE6\xBC\xA2\xF0\x9F\x98\x80\xE2\x80\xAE\xE2\x80\x8B\xEF\xBF\xBD",
         {0x416, 0x20AC, 0x6F22, 0x1F600, 0x202E, 0x200B, 0xFFFD}},
        // A damaged sequence: each bad byte a replacement character of its own.
        {"a\xC3(\xFF", {'a', 0xFFFD, '(', 0xFFFD}},
    };
    for (const Text& entry : texts) {
        const std::string& text = entry.utf8;
        // The code points are listed by hand beside the UTF-8 text, so a decoding mistake shows up
        // as a different box instead of being repeated in the expectation.
        const Box glyphs = expectedGlyphBox(probe, entry.codes);
        Box measured;
        fonts().getTextBounds(text, tight, measured);
        EXPECT_TRUE(sameBox(measured, glyphs)) << text;
        fonts().getTextBounds(text, TextStyle(), measured);
        EXPECT_TRUE(
            sameBox(measured, rect(glyphs.min[0], -line.ascent, glyphs.max[0], line.descent)))
            << text;
        // The whole text fits into exactly its own box, and one pixel less loses its end.
        const int width = glyphs.max[0] - glyphs.min[0];
        const Vector2i exact(width, line.getHeight());
        EXPECT_EQ(fonts().getFittingLength(text, TextStyle(), exact), text.size()) << text;
        // The height is unlimited here, so only the missing pixel can cut the text. Just a shorter
        // length is asked for, because the cut may take several bytes or a trailing blank along
        // with the last glyph.
        EXPECT_LT(fonts().getFittingLength(text, TextStyle(), Vector2i(width - 1, -1)), text.size())
            << text;
        EXPECT_EQ(fonts().getFittingLength(text, TextStyle(), Vector2i(-1, line.getHeight() - 1)),
                  0u)
            << text;
    }
    // The pair is the two glyphs placed one advance apart, moved by the face's kerning.
    ASSERT_NE(probe.kerning('A', 'V'), 0) << "the stand-in face kerns A and V";
    Box a, v, av;
    fonts().getTextBounds("A", tight, a);
    fonts().getTextBounds("V", tight, v);
    fonts().getTextBounds("AV", tight, av);
    const int shift = probe.glyph('A').advance + probe.kerning('A', 'V');
    EXPECT_EQ(av.min[0], std::min(a.min[0], v.min[0] + shift));
    EXPECT_EQ(av.max[0], std::max(a.max[0], v.max[0] + shift));
}
