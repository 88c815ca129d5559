/*
 * Feeds hand-built BMP, TGA and PGM files to the three importers and checks the surfaces, or the
 * refusals, that come back. For each format a table of good cases goes through expectDecodes and a
 * table of bad ones through expectRefused; both call runImporter, which turns a throw or a
 * returned surface into one Outcome. The file bytes are put together from headers, palettes and
 * text, so a case can be cut short or bent in a single field. One BMP test looks at the reads
 * instead, checking the sizes of the blocks asked of the stream.
 */
#include "engine/image/ImageImporterBMP.h"
#include "engine/image/ImageImporterPGM.h"
#include "engine/image/ImageImporterTGA.h"
#include "engine/image/PixelFormat.h"
#include "tests/engine/image/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace QuorTest;
using namespace Quor::Image;

namespace {

// A file and what it must decode to. The pixels are the surface's bytes from its first stored row
// on, with no row padding, in the byte order of the expected format: red first for R8G8B8, low
// byte first for GREY16.
struct GoodCase {
    const char* name;
    Bytes file;
    uint32_t width, height, format;
    Bytes pixels;
};

// A file the importer must turn down; the name is what a failure message shows.
struct BadCase {
    const char* name;
    Bytes file;
};

// The ASSERT lines return from this helper alone, so a case that gives no surface is reported and
// the caller's loop still goes on to the next one. They also keep the lines below from reading a
// null surface.
void expectDecodes(ImageImporter& importer, const GoodCase& c) {
    SCOPED_TRACE(c.name);
    Outcome out = runImporter(importer, c.file);
    ASSERT_FALSE(out.threw);
    ASSERT_TRUE(out.surface);
    // The importer hands over exactly one reference. A higher count would mean a surface that is
    // never freed once the caller lets go of it.
    EXPECT_EQ(out.surface->getRefCount(), 1u);
    EXPECT_EQ(out.surface->getWidth(), c.width);
    EXPECT_EQ(out.surface->getHeight(), c.height);
    EXPECT_EQ(out.surface->getFormat(), c.format);
    EXPECT_EQ(pixelsOf(*out.surface), c.pixels);
}

// A refusal may be a throw or a null surface and both pass here, so the tables don't pin down
// which. The loader does treat the two differently when it searches by importer.
void expectRefused(ImageImporter& importer, const BadCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(runImporter(importer, c.file).failed());
}

// A 24-bit picture two pixels wide in file order: first row (10,20,30) (40,50,60), second
// row (70,80,90) (100,110,120), as red, green, blue.
const Bytes BMP24_ROW0 = {30, 20, 10, 60, 50, 40, 0xEE, 0xEE};
// Stored blue, green, red. Two pixels take 6 bytes and BMP rows are padded to a multiple of 4,
// hence the two 0xEE bytes: a value that is in no expected pixel, so padding read as colour shows
// up.
const Bytes BMP24_ROW1 = {90, 80, 70, 120, 110, 100, 0xEE, 0xEE};
const Bytes RGB_ROW0 = {10, 20, 30, 40, 50, 60};
const Bytes RGB_ROW1 = {70, 80, 90, 100, 110, 120};

// A TGA header of the given image type, pixel depth and size, the other fields at their defaults.
TgaHeader tgaImage(unsigned type, unsigned depth, unsigned w, unsigned h) {
    TgaHeader t;
    t.imageType = type;
    t.depth = depth;
    t.width = w;
    t.height = h;
    return t;
}

// A colour-mapped TGA header: one index byte a pixel into mapLength entries of entryBits.
TgaHeader tgaMapped(unsigned entryBits, unsigned mapLength, unsigned w, unsigned h) {
    // Type 1 is the colour-mapped one, and the depth of 8 is the size of an index, not of a
    // colour. The colour's size comes from entryBits, which also decides the surface's format.
    TgaHeader t = tgaImage(1, 8, w, h);
    t.colourMapType = 1;
    t.entryBits = entryBits;
    t.mapLength = mapLength;
    return t;
}

} // namespace

// Surfaces hold the bottom row first, as a bottom-up BMP does. A negative height marks a top-down
// file, whose rows have to be swapped: ROW1 then ROW0 in the file must come out as ROW0 then ROW1.
TEST(ImageImporterBMP, DecodesEachDepthAndRowOrder) {
    // Width 3: 24-bit rows of 9 bytes plus 3 of padding, 8-bit rows of 3 plus 1.
    const Bytes odd24 = Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 0xAA, 0xAA, 0xAA};
    // Palette entry i is red i, green 255 - i, blue i / 2.
    const Bytes pal8 = {0, 1, 255, 0x77, 2, 3, 4, 0x77};
    // Index 255 in the first row becomes red 255, green 0, blue 127, as 255 / 2 rounds down. The
    // 0x77 padding bytes are valid indices too, so reading one as a pixel would add (119, 136,
    // 59).
    const Bytes pal8Pixels = {0, 255, 0, 1, 254, 0, 255, 0, 127, 2, 253, 1, 3, 252, 1, 4, 251, 2};
    // 1100 pixels a row needs more than the short-row buffer.
    Bytes longRow(1100);
    // Three bytes a pixel, 3300 in all. The row itself needs no padding, since 1100 is a multiple
    // of 4.
    Bytes longPixels;
    for (size_t i = 0; i < longRow.size(); ++i) {
        // The index wraps at 256, and the expected colour has to be worked out from the wrapped
        // value: i = 40 gives 280, so index 24 and the pixel (24, 231, 12). Halving 280 instead
        // would give 140.
        longRow[i] = uint8_t(i * 7);
        longPixels.insert(longPixels.end(), {uint8_t(i * 7), uint8_t(255 - uint8_t(i * 7)),
                                             uint8_t(uint8_t(i * 7) / 2)});
    }
    // The case without padding holds 9 bytes where a full row has 12: the last row may end with
    // its last pixel, because nothing after it is needed.
    const GoodCase cases[] = {
        {"24-bit bottom-up", bmpHeaders(2, 2, 24) + BMP24_ROW0 + BMP24_ROW1, 2, 2, FORMAT_R8G8B8,
         RGB_ROW0 + RGB_ROW1},
        {"24-bit top-down is stored bottom-up", bmpHeaders(2, -2, 24) + BMP24_ROW1 + BMP24_ROW0, 2,
         2, FORMAT_R8G8B8, RGB_ROW0 + RGB_ROW1},
        {"24-bit odd width skips the padding",
         bmpHeaders(3, 1, 24) + odd24,
         3,
         1,
         FORMAT_R8G8B8,
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"24-bit last row without its padding",
         bmpHeaders(3, 1, 24) + Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7},
         3,
         1,
         FORMAT_R8G8B8,
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"8-bit palette, odd width", bmpHeaders(3, 2, 8) + bmpPalette() + pal8, 3, 2, FORMAT_R8G8B8,
         pal8Pixels},
        {"8-bit top-down is stored bottom-up",
         bmpHeaders(3, -2, 8) + bmpPalette() + Bytes{2, 3, 4, 0, 0, 1, 255, 0}, 3, 2, FORMAT_R8G8B8,
         pal8Pixels},
        {"8-bit row longer than the fixed buffer", bmpHeaders(1100, 1, 8) + bmpPalette() + longRow,
         1100, 1, FORMAT_R8G8B8, longPixels},
    };
    // One importer decodes the whole table, so anything carried over from one picture, such as a
    // palette, could show in the next.
    ImageImporterBMP importer;
    EXPECT_EQ(importer.getExtension(), "bmp");
    for (const GoodCase& c : cases)
        expectDecodes(importer, c);
}

// Checks how the file is read rather than what it decodes to: a row and its padding come in with a
// single read, not pixel by pixel.
TEST(ImageImporterBMP, ReadsPaddedRowsAsBlocks) {
    ImageImporterBMP importer;
    // Three index bytes are padded to 4, so the two rows take the 8 bytes after the palette.
    QuorTest::MemoryInput stream(bmpHeaders(3, 2, 8) + bmpPalette() + Bytes(8, 0));
    Ref<SoftwareSurface> s(
        importer.import(stream, "x.bmp", Quor::Graphics::TextureLoadParameters()));
    ASSERT_TRUE(s);
    // After the 2-byte signature and the typed header fields: the palette, then one block a row.
    const std::vector<size_t> tail(stream.blockSizes.end() - 3, stream.blockSizes.end());
    // The palette is 256 entries of 4 bytes, 1024 in one read, followed by the two rows of 4.
    // Taking just the last three sizes leaves the header free to be read in any number of steps.
    EXPECT_EQ(tail, (std::vector<size_t>{1024, 4, 4}));
}

TEST(ImageImporterBMP, RefusesWhatItCantRead) {
    // Most cases change one thing in a file that is otherwise complete. Width 16385 comes with its
    // whole row, 49155 bytes padded to 49156, so the width itself is refused and not a lack of
    // data. The palette case has 1000 of 1024 bytes, the 8-bit rows 9 of 12. INT32_MIN is there
    // because it has no positive counterpart in 32 bits, so it can't simply be negated to get a
    // row count.
    const BadCase cases[] = {
        {"empty file", {}},
        {"one byte", {'B'}},
        {"header cut short", cut(bmpHeaders(2, 2, 24), 30)},
        {"32 bits a pixel", bmpHeaders(1, 1, 32) + Bytes(4, 0)},
        {"16 bits a pixel", bmpHeaders(1, 1, 16) + Bytes(4, 0)},
        {"4 bits a pixel", bmpHeaders(1, 1, 4) + Bytes(64 + 4, 0)},
        {"width 0", bmpHeaders(0, 1, 24) + Bytes(4, 0)},
        {"negative width", bmpHeaders(-3, 1, 24) + Bytes(12, 0)},
        {"height 0", bmpHeaders(1, 0, 24) + Bytes(4, 0)},
        {"most negative height", bmpHeaders(1, INT32_MIN, 24) + Bytes(4, 0)},
        {"wider than the limit", bmpHeaders(16385, 1, 24) + Bytes(49156, 0)},
        {"width near 2^32 (wrapping row size)",
         bmpHeaders(INT32_MAX, 1, 8) + bmpPalette() + Bytes(64, 0)},
        {"more bytes than the limit", bmpHeaders(16384, 16384, 8) + bmpPalette()},
        {"8-bit palette cut short", bmpHeaders(1, 1, 8) + Bytes(1000, 0)},
        {"8-bit rows cut short", bmpHeaders(4, 3, 8) + bmpPalette() + Bytes(9, 0)},
        {"24-bit pixels cut short", bmpHeaders(2, 2, 24) + BMP24_ROW0 + Bytes{1, 2, 3}},
        {"24-bit header only, large size", bmpHeaders(8000, 8000, 24)},
    };
    ImageImporterBMP importer;
    for (const BadCase& c : cases)
        expectRefused(importer, c);
}

// True-colour pixels and colour map entries of 24 or 32 bits are stored blue first and come out
// red first. 16-bit ones are copied byte for byte.
TEST(ImageImporterTGA, DecodesEachTypeAndDepth) {
    // The id field lies between the header and the pixels. Five bytes are declared and "hello"
    // fills them, so a wrong skip shifts the pixel.
    TgaHeader withId = tgaImage(2, 24, 1, 1);
    withId.idLength = 5;
    // A true-colour image may still carry a colour map: 256 entries of 24 bits are 768 bytes to
    // step over before the pixel.
    TgaHeader withMap = tgaImage(2, 24, 1, 1);
    withMap.colourMapType = 1;
    withMap.mapLength = 256;
    withMap.entryBits = 24;
    // Bit 5 of the descriptor puts the first row at the top. Unlike a top-down BMP, the rows are
    // not swapped for it.
    TgaHeader topLeft = tgaImage(2, 24, 1, 2);
    topLeft.descriptor = 0x20;
    // In the 24-bit mapped case the entries are (1,2,3), (4,5,6) and (7,8,9), so the indices 2, 0,
    // 1, 2 give 7 8 9, 1 2 3, 4 5 6, 7 8 9. A depth of 15 takes 2 bytes, as bits are rounded up to
    // whole bytes.
    const GoodCase cases[] = {
        {"24-bit",
         tgaHeader(tgaImage(2, 24, 2, 1)) + Bytes{3, 2, 1, 6, 5, 4},
         2,
         1,
         FORMAT_R8G8B8,
         {1, 2, 3, 4, 5, 6}},
        {"32-bit",
         tgaHeader(tgaImage(2, 32, 1, 2)) + Bytes{3, 2, 1, 4, 7, 6, 5, 8},
         1,
         2,
         FORMAT_R8G8B8A8,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"16-bit stays as stored",
         tgaHeader(tgaImage(2, 16, 2, 1)) + Bytes{0x1F, 0x80, 0xE0, 0x03},
         2,
         1,
         FORMAT_R5G5B5A1,
         {0x1F, 0x80, 0xE0, 0x03}},
        {"15 bits round up to 2 bytes",
         tgaHeader(tgaImage(2, 15, 1, 1)) + Bytes{0x34, 0x12},
         1,
         1,
         FORMAT_R5G5B5A1,
         {0x34, 0x12}},
        {"id field skipped",
         tgaHeader(withId) + textBytes("hello") + Bytes{3, 2, 1},
         1,
         1,
         FORMAT_R8G8B8,
         {1, 2, 3}},
        {"colour map of a true-colour image skipped",
         tgaHeader(withMap) + Bytes(768, 0xCC) + Bytes{3, 2, 1},
         1,
         1,
         FORMAT_R8G8B8,
         {1, 2, 3}},
        {"top-left origin keeps the file's rows",
         tgaHeader(topLeft) + Bytes{3, 2, 1, 6, 5, 4},
         1,
         2,
         FORMAT_R8G8B8,
         {1, 2, 3, 4, 5, 6}},
        {"colour-mapped 24-bit",
         tgaHeader(tgaMapped(24, 3, 2, 2)) + Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7} + Bytes{2, 0, 1, 2},
         2,
         2,
         FORMAT_R8G8B8,
         {7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"colour-mapped 32-bit",
         tgaHeader(tgaMapped(32, 1, 1, 1)) + Bytes{3, 2, 1, 4} + Bytes{0},
         1,
         1,
         FORMAT_R8G8B8A8,
         {1, 2, 3, 4}},
        {"colour-mapped 16-bit",
         tgaHeader(tgaMapped(16, 2, 2, 1)) + Bytes{0x11, 0x22, 0x33, 0x44} + Bytes{1, 0},
         2,
         1,
         FORMAT_R5G5B5A1,
         {0x33, 0x44, 0x11, 0x22}},
    };
    ImageImporterTGA importer;
    EXPECT_EQ(importer.getExtension(), "tga");
    for (const GoodCase& c : cases)
        expectDecodes(importer, c);
}

TEST(ImageImporterTGA, RefusesWhatItCantRead) {
    auto header = [](unsigned type, unsigned depth, unsigned w, unsigned h) {
        return tgaHeader(tgaImage(type, depth, w, h));
    };
    // The size defaults to 1 x 1, so a case needs a single index byte after its map unless it says
    // otherwise.
    auto mapped = [](unsigned entryBits, unsigned mapLength, unsigned w = 1, unsigned h = 1) {
        return tgaHeader(tgaMapped(entryBits, mapLength, w, h));
    };
    // Declares 200 bytes of id where the case supplies 20.
    TgaHeader longId;
    longId.idLength = 200;
    TgaHeader mapToSkip;
    mapToSkip.colourMapType = 1;
    mapToSkip.mapLength = 256;
    mapToSkip.entryBits = 24;
    // The index cases test the edge of the map: with 2 entries, index 2 is the first one outside.
    // Cases that fall short do so narrowly where they can, 11 of 12 pixel bytes or 17 of 18 header
    // bytes. The 65535 x 65535 header claims about 17 GB and has no pixels behind it.
    const BadCase cases[] = {
        {"empty file", {}},
        {"header cut short", cut(header(2, 24, 1, 1), 17)},
        {"run-length true-colour", header(10, 24, 1, 1) + Bytes(4, 0)},
        {"grey", header(3, 8, 1, 1) + Bytes(1, 0)},
        {"no image", header(0, 24, 1, 1) + Bytes(3, 0)},
        {"id field cut short", tgaHeader(longId) + Bytes(20, 0)},
        {"colour map to skip cut short", tgaHeader(mapToSkip) + Bytes(700, 0)},
        {"pixels cut short", header(2, 24, 2, 2) + Bytes(11, 0)},
        {"8-bit true-colour", header(2, 8, 1, 1) + Bytes(1, 0)},
        {"no pixel depth", header(2, 0, 1, 1) + Bytes(1, 0)},
        {"5-byte pixels", header(2, 40, 1, 1) + Bytes(5, 0)},
        {"width 0", header(2, 24, 0, 5) + Bytes(3, 0)},
        {"height 0", header(2, 24, 5, 0) + Bytes(3, 0)},
        {"65535 x 65535 from 18 bytes", header(2, 32, 65535, 65535)},
        {"16384 x 16384 x 4 bytes is past the limit", header(2, 32, 16384, 16384)},
        {"colour index past the map", mapped(24, 2) + Bytes(6, 0) + Bytes{2}},
        {"index 255 into a short map", mapped(24, 3, 2, 1) + Bytes(9, 0) + Bytes{0, 255}},
        {"empty colour map", mapped(24, 0) + Bytes{0}},
        {"colour map cut short", mapped(24, 4) + Bytes(11, 0)},
        {"indices cut short", mapped(24, 1, 2, 2) + Bytes(3, 0) + Bytes{0, 0, 0}},
        {"1-byte colour map entries", mapped(8, 4) + Bytes(4, 0) + Bytes{0}},
    };
    ImageImporterTGA importer;
    for (const BadCase& c : cases)
        expectRefused(importer, c);
}

TEST(ImageImporterPGM, DecodesGreyMaps) {
    // Samples keep their low bits: 300 - 256 = 44 in 8 bits, and 70000 is 0x11170, stored as 0x70,
    // 0x11 in 16. The 25-digit sample is 2^32 times 10^15 plus 65537, so its low 16 bits are 1.
    // The maximum picks the format and does nothing else: 7 out of 15 stays 7. In the last case
    // the two 99s are left over once 2 x 1 samples are read, and are ignored.
    const GoodCase cases[] = {
        {"8-bit with a comment",
         textBytes("P2\n# made by hand\n2 2\n255\n0 64\n128 255\n"),
         2,
         2,
         FORMAT_GREY8,
         {0, 64, 128, 255}},
        {"maximum 1000 gives 16-bit",
         textBytes("P2\n# made by hand\n2 2\n1000\n0 64\n128 255\n"),
         2,
         2,
         FORMAT_GREY16,
         {0, 0, 64, 0, 128, 0, 255, 0}},
        {"8-bit keeps the low byte", textBytes("P2 1 1 255 300"), 1, 1, FORMAT_GREY8, {44}},
        {"16-bit keeps the low two bytes",
         textBytes("P2 2 1 65535 65535 70000"),
         2,
         1,
         FORMAT_GREY16,
         {0xFF, 0xFF, 0x70, 0x11}},
        {"samples are not scaled by the maximum",
         textBytes("P2 2 1 15 15 7"),
         2,
         1,
         FORMAT_GREY8,
         {15, 7}},
        {"atoi readings: sign, junk, trailing letters",
         textBytes("P2 4 1 255 -1 abc 12x +7"),
         4,
         1,
         FORMAT_GREY8,
         {255, 0, 12, 7}},
        {"a very long sample keeps its low bits",
         textBytes("P2 1 1 65535 4294967296000000000065537"),
         1,
         1,
         FORMAT_GREY16,
         {0x01, 0x00}},
        {"maximum 0 or below gives 8-bit", textBytes("P2 1 1 -4 9"), 1, 1, FORMAT_GREY8, {9}},
        {"tabs, CR and comments between samples",
         textBytes("P2\t2\r\n1 # two\n255 #\n1\n#x\n\t2 99 99"),
         2,
         1,
         FORMAT_GREY8,
         {1, 2}},
    };
    ImageImporterPGM importer;
    EXPECT_EQ(importer.getExtension(), "pgm");
    for (const GoodCase& c : cases)
        expectDecodes(importer, c);
}

TEST(ImageImporterPGM, RefusesWhatItCantRead) {
    // Sizes are chosen so that careless arithmetic would accept them: -5 times -5 is 25, and 65536
    // times 65537 is 65536 in 32 bits. A maximum of 65536 is one above the largest accepted. Long
    // samples have a bound as well: 25 digits decode in the test above, 100000 are refused here.
    const BadCase cases[] = {
        {"empty file", {}},
        {"comment only", textBytes("# nothing\n")},
        {"binary grey map", textBytes("P5 1 1 255 x")},
        {"P2 followed by more", textBytes("P2x 1 1 255 0")},
        {"lower case", textBytes("p2 1 1 255 0")},
        {"no maximum", textBytes("P2 1 1")},
        {"three samples for 2 x 2", textBytes("P2 2 2 255 1 2 3")},
        {"maximum 65536", textBytes("P2 1 1 65536 0")},
        {"width 0", textBytes("P2 0 4 255")},
        {"negative sides whose product is small",
         textBytes("P2 -5 -5 255 " + std::string(50, '1'))},
        {"sides that wrap 32 bits", textBytes("P2 65536 65537 255 1 2 3")},
        {"a side past the limit", textBytes("P2 16385 1 255 1")},
        {"a side too large for any integer", textBytes("P2 99999999999999999999 1 255 1")},
        {"16-bit bytes past the limit", textBytes("P2 16384 16384 1000 1")},
        {"large sides, few samples", textBytes("P2 16000 16000 255 1 2 3")},
        {"a sample longer than any number", textBytes("P2 1 1 255 " + std::string(100000, '7'))},
    };
    ImageImporterPGM importer;
    for (const BadCase& c : cases)
        expectRefused(importer, c);
}
