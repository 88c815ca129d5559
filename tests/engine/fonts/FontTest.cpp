/*
 * Compares the font manager and its fonts with answers that FaceProbe reads from the same face
 * file through FreeType, so the numbers don't depend on one version of the font. The fixture gives
 * each test its own render context and font manager, and load turns a key into a font of that
 * manager. Glyphs are made when first asked for, with their placement only; images follow when
 * text is drawn or an image is prepared. Tests that count glyphs or atlas pages therefore depend
 * on the order of their calls. Keys and text styles are plain values and are checked without a
 * manager.
 */
#include "tests/engine/fonts/FontFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/fonts/FontFile.h"
#include "engine/image/SoftwareSurface.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"

using namespace Quor;
using namespace Quor::Fonts;
using namespace QuorTest;

namespace {

using FontManagerTest = FontFixture;

} // namespace

TEST(FontFile, TheProgramsFaceMapsToTheStandIn) {
    EXPECT_EQ(resolveFontFile(FONT_FILE), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // Only the program's own face is replaced; another path comes back unchanged, whether or not
    // the file exists.
    EXPECT_EQ(resolveFontFile("/elsewhere/Some.ttf"), "/elsewhere/Some.ttf");
    // The other tests load this file, so its absence is best noticed here.
    EXPECT_TRUE(std::filesystem::exists(resolveFontFile(FONT_FILE)));
}

// Each pair differs so that one field decides. Size outweighs the name: "Zeta" at 12 comes before
// "Alpha" at 18. The outline outweighs the flags, and flagA outweighs flagC.
TEST(FontKey, OrdersBySizeOutlineFlagsThenName) {
    const FontKey small("Zeta", 12), large("Alpha", 18);
    const FontKey plain("Verdana", 24), outlined("Verdana", 24, false, false, false, 1);
    const FontKey flagA("Verdana", 24, true), flagC("Verdana", 24, false, false, true);
    const FontKey byName("Garamond", 24);
    // As an unsigned byte 0xE9 is 233 and sorts after 'V' (86); as a signed char it would be -23
    // and sort before it.
    const FontKey highByte("\xE9", 24);
    struct Case {
        const FontKey& less;
        const FontKey& more;
    } cases[] = {
        {small, large},    {plain, outlined}, {plain, flagA},    {flagC, flagA},
        {flagA, outlined}, {byName, plain},   {plain, highByte}, // bytes compare unsigned
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.less < c.more) << c.less.name << " " << c.less.size;
        // Both directions are checked, because an ordered container needs a strict order: two keys
        // may not each be less than the other.
        EXPECT_FALSE(c.more < c.less) << c.more.name << " " << c.more.size;
    }
    EXPECT_TRUE(FontKey("Verdana", 24) == plain);
}

TEST(TextStyle, ComparesEveryFieldAndKeepsAlphaOnColour) {
    TextStyle base;
    EXPECT_EQ(base.getFont(), -1);
    EXPECT_EQ(base.getColor()[3], 1.0f);
    TextStyle colour(Vector4f(0.5f, 0.5f, 0.5f, 0.25f));
    // Three components set the colour only, so the alpha of 0.25 from the constructor stays.
    colour.setColor(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(colour.getColor()[3], 0.25f);
    // Each style differs from the default in a single field, so a comparison that forgets one
    // field fails on exactly one entry.
    TextStyle changed[5];
    changed[0].setFont(3);
    changed[1].setColor(1.0f, 0.0f, 1.0f);
    changed[2].setAlpha(0.5f);
    changed[3].setVertical(true);
    changed[4].setTight(true);
    for (const TextStyle& s : changed)
        EXPECT_TRUE(s != base);
    EXPECT_FALSE(TextStyle() != base);
    // Index 1 selects a glyph's vertical placement and 0 its horizontal one. The cross index is
    // the axis at right angles to the text: x, or 0, for vertical text.
    EXPECT_EQ(changed[3].getVariantIndex(), 1);
    EXPECT_EQ(changed[3].getCrossIndex(), 0);
    EXPECT_EQ(base.getVariantIndex(), 0);
}

TEST_F(FontManagerTest, EachKeyMakesOneFontAndLogsEveryLoad) {
    QuorTest::LogCapture log(5);
    int32_t first = 0, again = 0;
    EXPECT_EQ(fonts().loadFont(first, FontKey("Verdana", 12)), first);
    // The second load finds the existing font and returns its id, yet still writes both log lines,
    // hence the counts of 2 for a single font.
    EXPECT_EQ(fonts().loadFont(again, FontKey("Verdana", 12)), first);
    EXPECT_EQ(again, first);
    EXPECT_GE(first, 1);
    EXPECT_EQ(fonts().getFontCount(), 1u);
    EXPECT_EQ(log.count("Loading font.\r\n"), 2);
    EXPECT_EQ(log.count("Font loading succeeded.\r\n"), 2);

    // A flag or the name alone tells keys apart; ids go on from the counter.
    int32_t flagged = 0, named = 0;
    fonts().loadFont(flagged, FontKey("Verdana", 12, false, true));
    fonts().loadFont(named, FontKey("Garamond", 12));
    EXPECT_EQ(flagged, first + 1);
    EXPECT_EQ(named, first + 2);
    EXPECT_EQ(fonts().getFontCount(), 3u);
    EXPECT_EQ(&fonts().getFont(named).getManager()->getFont(named), &fonts().getFont(named));
    EXPECT_EQ(fonts().getFont(named).getKey().name, "Garamond");
}

TEST_F(FontManagerTest, UnknownIdsGiveTheFontWithTheSmallestId) {
    EXPECT_EQ(thrownText([&] { fonts().getFont(-1); }), "No font has been loaded");
    Font& first = load(FontKey("Verdana", 24));
    Font& second = load(FontKey("Verdana", 12));
    EXPECT_EQ(&fonts().getFont(second.getId()), &second);
    // The fallback goes by id, not by key order: the font of size 12 has the smaller key, but the
    // one of size 24 was loaded first.
    EXPECT_EQ(&fonts().getFont(-1), &first);
    EXPECT_EQ(&fonts().getFont(second.getId() + 100), &first);
}

TEST_F(FontManagerTest, GlyphsCarryFreeTypesPlacementForEveryCode) {
    const unsigned size = 18;
    FaceProbe probe(resolveFontFile(FONT_FILE), size);
    const Font& font = load(FontKey("Verdana", size));
    std::vector<unsigned> codes;
    for (unsigned code = 0; code < 256; ++code)
        codes.push_back(code);
    // Beyond Latin-1: Cyrillic, the euro, the replacement character; CJK and an emoji that
    // the face lacks, which take its missing glyph.
    for (unsigned code : {0x416u, 0x20ACu, 0xFFFDu, 0x6F22u, 0x1F600u})
        codes.push_back(code);
    for (unsigned code : codes) {
        const FaceGlyph expected = probe.glyph(code);
        const Glyph& g = font.getGlyph(code);
        EXPECT_EQ(g.getGlyphIndex(), expected.index) << code;
        EXPECT_EQ(g.getSize()[0], expected.width) << code;
        EXPECT_EQ(g.getSize()[1], expected.rows) << code;
        EXPECT_EQ(g.getVariant(0).offset[0], expected.bearingX) << code;
        // FreeType measures the bearing upwards while offsets grow downwards, so a glyph whose top
        // is 7 pixels above the baseline has the offset -7. The vertical placement flips its y in
        // the same way.
        EXPECT_EQ(g.getVariant(0).offset[1], -expected.bearingY) << code;
        EXPECT_EQ(g.getVariant(0).advance, expected.advance) << code;
        EXPECT_EQ(g.getVariant(1).offset[0], expected.vertBearingX) << code;
        EXPECT_EQ(g.getVariant(1).offset[1], -expected.vertBearingY) << code;
        EXPECT_EQ(g.getVariant(1).advance, expected.vertAdvance) << code;
        // No image is made before the glyph is drawn.
        EXPECT_FALSE(g.getTexture()) << code;
    }
    // The Latin-1 letters are real glyphs, not the missing-glyph box.
    EXPECT_NE(font.getGlyph(0xE9).getGlyphIndex(), 0u);
    // An accented letter must not fall back to its plain base letter.
    EXPECT_NE(font.getGlyph(0xE9).getGlyphIndex(), font.getGlyph('e').getGlyphIndex());
    EXPECT_NE(font.getGlyph(0x416).getGlyphIndex(), 0u);
    // Index 0 is the face's missing glyph, which a character outside the face is given.
    EXPECT_EQ(font.getGlyph(0x6F22).getGlyphIndex(), 0u);
}

TEST_F(FontManagerTest, AFontNotYetShownHasMadeNothingAndMakesOnlyWhatATextNeeds) {
    Font& font = load(FontKey("Verdana", 24));
    EXPECT_EQ(font.getGlyphCount(), 0u);
    TextStyle tight;
    tight.setTight(true);
    Box b;
    // "abba" has two distinct characters, so two glyphs are made. The style names no font, and the
    // only loaded one is used.
    fonts().getTextBounds("abba", tight, b); // the glyphs' own extent: no line metrics
    EXPECT_EQ(font.getGlyphCount(), 2u);
    EXPECT_EQ(font.getAtlas().getPageCount(), 0u);
    fonts().getTextBounds("ab", TextStyle(), b); // the line: the glyphs of the metric codes
    // Line metrics need the glyphs of all metric codes. 'a' and 'b' are among them and aren't made
    // twice, so the count is exactly METRIC_CODES.
    EXPECT_EQ(font.getGlyphCount(), size_t(Font::METRIC_CODES));
    EXPECT_EQ(font.getAtlas().getPageCount(), 0u);
    fonts().drawText("ab", Vector2i(0, 0), TextStyle(font.getId()));
    EXPECT_EQ(font.getAtlas().getPageCount(), 1u);
    EXPECT_TRUE(font.getGlyph('a').getTexture());
    // 'c' isn't in the drawn text, so it must have no image even though the atlas now has a page.
    EXPECT_FALSE(font.getGlyph('c').getTexture());
}

TEST_F(FontManagerTest, KerningIsFreeTypesForEveryPairAndNoneVertically) {
    const unsigned size = 24;
    FaceProbe probe(resolveFontFile(FONT_FILE), size);
    Font& font = load(FontKey("Verdana", size));
    ASSERT_EQ(font.hasKerning(), probe.hasKerning());
    ASSERT_TRUE(font.hasKerning()) << "the stand-in face carries kerning";
    int pairs = 0;
    for (unsigned left = 32; left < 256; ++left)
        for (unsigned right = 32; right < 256; ++right) {
            const int expected = probe.kerning(left, right);
            // Not const, unlike the first glyph, because the pair's kerning is stored on the
            // second one.
            Glyph& second = font.getGlyph(right);
            const Glyph& first = font.getGlyph(left);
            EXPECT_EQ(font.getKerning(first, second), expected) << left << " " << right;
            // Kept on the second glyph, keyed by the first.
            EXPECT_EQ(second.getVariant(0).getKerning(first.getGlyphIndex()), expected);
            EXPECT_EQ(second.getVariant(1).getKerning(first.getGlyphIndex()), 0);
            // Adds 1 for each pair that is really kerned. Without the check after the loop, a face
            // giving 0 everywhere would let the comparisons pass while proving nothing.
            pairs += expected != 0;
        }
    EXPECT_GT(pairs, 0);
    // Code points past Latin-1 are kerned too.
    EXPECT_EQ(font.getKerning(font.getGlyph(0x416), font.getGlyph('A')), probe.kerning(0x416, 'A'));
    // A vertical text is never kerned, even where the face kerns the pair across: the pair
    // is the two glyphs one vertical advance apart.
    TextStyle vertical;
    vertical.setVertical(true);
    vertical.setTight(true);
    Box down;
    fonts().getTextBounds("AV", vertical, down);
    // Places a glyph's box in vertical text with the pen at the given y: its corner is the pen
    // plus the vertical offset, and its size is added to that.
    const auto glyphBox = [](const Glyph& g, int pen) {
        const Vector2i& o = g.getVariant(1).offset;
        return rect(o[0], pen + o[1], o[0] + g.getSize()[0], pen + o[1] + g.getSize()[1]);
    };
    Box expected = glyphBox(font.getGlyph('A'), 0);
    // The second pen stands one vertical advance of 'A' below the first, with no kerning taken
    // off; the tight bounds are the union of the two boxes.
    expected.unite(glyphBox(font.getGlyph('V'), font.getGlyph('A').getVariant(1).advance));
    EXPECT_TRUE(sameBox(down, expected));
}

TEST_F(FontManagerTest, MetricsAreTheGreatestExtentOfAnyGlyphOutlineIncluded) {
    for (uint32_t outline : {0u, 1u}) {
        const Font& font = load(FontKey("Verdana", 18, false, false, false, outline));
        int ascent[2] = {0, 0}, descent[2] = {0, 0};
        for (int code = 0; code < 256; ++code) {
            const Glyph& g = font.getGlyph(static_cast<uint8_t>(code));
            for (int v = 0; v < 2; ++v) {
                // Extent is measured across the text: along y for horizontal text and along x for
                // vertical. A 6 x 10 glyph at (0, -10) gives ascent 10 and descent 0; placed
                // vertically at (-3, 0) it gives 3 and 3.
                const int across = 1 - v;
                ascent[v] = std::max(ascent[v], -g.getVariant(v).offset[across]);
                descent[v] =
                    std::max(descent[v], g.getVariant(v).offset[across] + g.getSize()[across]);
            }
        }
        for (int v = 0; v < 2; ++v) {
            EXPECT_EQ(font.getVariant(v).ascent, ascent[v]) << outline << " " << v;
            EXPECT_EQ(font.getVariant(v).descent, descent[v]) << outline << " " << v;
            EXPECT_EQ(font.getVariant(v).gap, 0);
        }
        EXPECT_GT(font.getVariant(0).ascent, 0);
        EXPECT_GT(font.getVariant(0).descent, 0);
    }
}

TEST_F(FontManagerTest, OutlineGrowsEveryGlyphByItsWidthOnEachSide) {
    const Font& plain = load(FontKey("Verdana", 18));
    const Font& outlined = load(FontKey("Verdana", 18, false, false, false, 2));
    for (int code = 0; code < 256; ++code) {
        const Glyph& p = plain.getGlyph(static_cast<uint8_t>(code));
        const Glyph& o = outlined.getGlyph(static_cast<uint8_t>(code));
        // An outline of 2 adds 2 pixels on each side, so 4 to both width and height, and moves the
        // corner by -2 on both axes.
        EXPECT_EQ(o.getSize()[0], p.getSize()[0] + 4) << code;
        EXPECT_EQ(o.getSize()[1], p.getSize()[1] + 4) << code;
        for (int v = 0; v < 2; ++v) {
            EXPECT_EQ(o.getVariant(v).offset[0], p.getVariant(v).offset[0] - 2) << code;
            EXPECT_EQ(o.getVariant(v).offset[1], p.getVariant(v).offset[1] - 2) << code;
            // The advance doesn't grow, so outlined text is spaced like plain text and the rims
            // may run into the neighbouring glyphs.
            EXPECT_EQ(o.getVariant(v).advance, p.getVariant(v).advance) << code;
        }
    }
    EXPECT_EQ(outlined.getVariant(0).getHeight(), plain.getVariant(0).getHeight() + 4);
}

TEST_F(FontManagerTest, ABlankHasNoImageButKeepsItsAdvance) {
    Font& plain = load(FontKey("Verdana", 18));
    Glyph& space = plain.getGlyph(' ');
    // The product is 0 as soon as either side is 0, which is enough for there to be nothing to
    // draw.
    EXPECT_EQ(space.getSize()[0] * space.getSize()[1], 0);
    EXPECT_GT(space.getVariant(0).advance, 0);
    EXPECT_FALSE(plain.prepareImage(space));
    EXPECT_FALSE(space.getTexture());

    // With an outline of 1 the blank is a transparent 2 x 2 image.
    Font& outlined = load(FontKey("Verdana", 18, false, false, false, 1));
    Glyph& rim = outlined.getGlyph(' ');
    // The empty glyph measures 0 x 0, and the rim adds 1 on each side: 0 + 2 * 1 = 2.
    EXPECT_EQ(rim.getSize(), Vector2i(2, 2));
    ASSERT_TRUE(outlined.prepareImage(rim));
    // The page and the origin are read only after prepareImage has succeeded. The image is one
    // region of the page, so its texels are addressed from its origin.
    GlyphAtlas::Page& page = *rim.getAtlasPage();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(page.texel(rim.getImageOrigin()[0] + x, rim.getImageOrigin()[1] + y)[1], 0);
}

TEST_F(FontManagerTest, AMissingFaceFileNamesItselfAndStoresNothing) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "no-such-dir-for-fonts" / "Missing.ttf").string();
    // A manager of its own with its own face path; the fixture's manager would load the working
    // face.
    Std::Ref<FontManager> manager(new FontManager(context.get(), missing));
    QuorTest::LogCapture log(5);
    // Starts at 7 so that the -1 expected afterwards must have been written by the failed load.
    int32_t id = 7;
    const std::string error = thrownText([&] { manager->loadFont(id, FontKey("Verdana", 12)); });
    EXPECT_NE(error.find("Couldn't load font"), std::string::npos) << error;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_EQ(id, -1);
    EXPECT_EQ(manager->getFontCount(), 0u);
    EXPECT_EQ(log.count("Font loading failed!\r\n"), 1);
    EXPECT_EQ(log.count("Font loading succeeded."), 0);

    // A face file that is no regular file is refused with the reason, never waited on.
    QuorTest::TempDir folder(QuorTest::TempDir::Aside);
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        const std::string path = folder.path(std::string(standIn.what) + ".ttf");
        standIn.make(path);
        Std::Ref<FontManager> odd(new FontManager(context.get(), path));
        const std::string text = thrownText([&] { odd->loadFont(id, FontKey("Verdana", 12)); });
        const bool missing = standIn.reason == std::string("No such file or directory");
        // Absence has its own wording, " is missing", while other refusals add a colon and the
        // reason.
        EXPECT_EQ(text,
                  "Couldn't load font: the font file \"" + path + "\"" +
                      (missing ? std::string(" is missing") : ": " + std::string(standIn.reason)))
            << standIn.what;
    }

    // A file that is there but is no font is refused with the plain text.
    const std::string notAFont = std::string(std::getenv("QUOR_SOURCE_DIR")) + "/CMakeLists.txt";
    Std::Ref<FontManager> other(new FontManager(context.get(), notAFont));
    EXPECT_EQ(thrownText([&] { other->loadFont(id, FontKey("Verdana", 12)); }),
              "Couldn't load font");
}

TEST_F(FontManagerTest, TheManagerHasAnUnlitAlphaBlendedGlyphMaterial) {
    const Graphics::FullMaterial* m = fonts().getGlyphMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isLit());
    // The blend factors are shared objects, so they are compared by address. Together they weigh
    // the glyph by its alpha and the background by the rest: at alpha 0.25 the result is a quarter
    // glyph and three quarters background.
    EXPECT_EQ(&m->getBlendSource(), &Graphics::BlendFactor::SOURCE_ALPHA);
    EXPECT_EQ(&m->getBlendDestination(), &Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(fonts().getRenderContext(), context.get());
}
