// The image writers must give exactly the bytes the game's importers read: header fields at
// their offsets, bottom-up rows, blue-green-red order, row padding, whole palettes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/tools/formats/ReadBack.h"
#include "tools/formats/Bmp.h"
#include "tools/formats/Pgm.h"
#include "tools/formats/Tga.h"

using namespace Tools::Formats;
using QuorTest::u16At;
using QuorTest::u32At;

namespace {

// A picture whose every pixel tells where it is.
RgbImage coordinateImage(int w, int h) {
    // Red starts at 10 and follows x, green starts at 100 and follows y, and blue is fixed at 200.
    // At the small sizes used here the three never overlap, so swapped channels, swapped axes or
    // flipped rows each give a wrong byte.
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.at(x, y) =
                Rgb{static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y), 200};
    return image;
}

} // namespace

TEST(BmpWriter, HeaderFieldsAndPaddedBottomUpRows) {
    struct Case {
        int width, height;
        std::size_t stride;
    };
    // The widths cover each possible padding: 3, 6, 9, 12 and 15 bytes of pixels need 1, 2, 3, 0
    // and 1 pad bytes.
    for (const Case c :
         {Case{1, 1, 4}, Case{2, 3, 8}, Case{3, 2, 12}, Case{4, 1, 12}, Case{5, 2, 16}}) {
        SCOPED_TRACE(c.width);
        const Bytes b = encodeBmp24(coordinateImage(c.width, c.height));
        // Asserted, not just expected, because the unchecked indexing below depends on this size.
        ASSERT_EQ(b.size(), 54 + c.stride * c.height);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(u32At(b, 2), b.size());
        EXPECT_EQ(u32At(b, 10), 54u);
        EXPECT_EQ(u32At(b, 14), 40u);
        EXPECT_EQ(static_cast<int>(u32At(b, 18)), c.width);
        EXPECT_EQ(static_cast<int>(u32At(b, 22)), c.height); // positive: bottom-up
        EXPECT_EQ(u16At(b, 26), 1);
        EXPECT_EQ(u16At(b, 28), 24);
        EXPECT_EQ(u32At(b, 30), 0u);
        EXPECT_EQ(u32At(b, 34), c.stride * c.height);
        for (int y = 0; y < c.height; ++y) {
            // Stored row y must hold raster row y, so with the positive height the raster's row 0
            // is the bottom of the picture.
            const std::size_t row = 54 + y * c.stride;
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(b[row + 3 * x], 200); // blue first
                EXPECT_EQ(b[row + 3 * x + 1], 100 + y);
                EXPECT_EQ(b[row + 3 * x + 2], 10 + x);
            }
            for (std::size_t p = 3 * c.width; p < c.stride; ++p)
                EXPECT_EQ(b[row + p], 0) << "pad byte";
        }
    }
}

TEST(BmpWriter, EightBitStoresTheWholePaletteAndPaddedIndexRows) {
    // Two colours and mostly zero indices, so that both the filled and the unused part of the
    // palette can be checked.
    IndexedImage image{Raster<std::uint8_t>(3, 2), {Rgb{1, 2, 3}, Rgb{40, 50, 60}}};
    image.indices.at(0, 0) = 1;
    image.indices.at(2, 1) = 1;
    const Bytes b = encodeBmp8(image);
    // Each row of 3 index bytes is padded to 4, and the palette takes its full 1024 bytes though
    // just two colours were given.
    ASSERT_EQ(b.size(), 54u + 1024u + 2u * 4u);
    EXPECT_EQ(u32At(b, 10), 1078u);
    EXPECT_EQ(u16At(b, 28), 8);
    EXPECT_EQ(u32At(b, 46), 256u);
    // Entry 1 is Rgb{40, 50, 60} in file order: blue, green, red and a zero byte.
    const std::uint8_t entry1[] = {60, 50, 40, 0};
    EXPECT_EQ(std::memcmp(&b[54 + 4], entry1, 4), 0);
    for (std::size_t i = 54 + 8; i < 1078; ++i)
        ASSERT_EQ(b[i], 0) << "unused palette entries are black";
    // The two indices set to 1 land at byte 0, for (0, 0), and byte 4 + 2 = 6, for (2, 1). Bytes 3
    // and 7 are padding.
    const std::uint8_t rows[] = {1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&b[1078], rows, sizeof rows), 0);
}

TEST(BmpWriter, RefusesWhatTheFormatCantHold) {
    EXPECT_THROW(encodeBmp24(RgbImage(0, 4)), std::invalid_argument);
    EXPECT_THROW(encodeBmp8(IndexedImage{Raster<std::uint8_t>(2, 2), {}}), std::invalid_argument);
    // The raster is filled with index 2, while a palette of two ends at index 1.
    IndexedImage outside{Raster<std::uint8_t>(1, 1, 2), {Rgb{}, Rgb{}}};
    EXPECT_THROW(encodeBmp8(outside), std::invalid_argument);
}

TEST(TgaWriter, TrueColourHeadersAndPixelOrder) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint8_t depth, descriptor;
        std::size_t pixelBytes;
    };
    // Same colours as coordinateImage plus a fixed alpha of 77, so one set of pixel checks serves
    // both depths.
    RgbaImage rgba(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rgba.at(x, y) = Rgba{static_cast<std::uint8_t>(10 + x),
                                 static_cast<std::uint8_t>(100 + y), 200, 77};
    const Case cases[] = {{"24", encodeTga24(coordinateImage(3, 2)), 24, 0, 3},
                          {"32", encodeTga32(rgba), 32, 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes& b = c.bytes;
        // Six pixels with no row padding: 18 + 18 bytes at 24 bits, where a BMP of this width
        // would pad its 9-byte rows.
        ASSERT_EQ(b.size(), 18 + 6 * c.pixelBytes);
        // Type 2 is uncompressed true colour; width and height are 16-bit values at 12 and 14. The
        // descriptor's 8 counts the alpha bits of the 32-bit form, and its zero origin bits mean
        // bottom-left.
        const std::uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0,       0,
                                         0, 0, 0, 3, 0, 2, 0, c.depth, c.descriptor};
        EXPECT_EQ(std::memcmp(b.data(), header, 18), 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::size_t at = 18 + (y * 3 + x) * c.pixelBytes;
                EXPECT_EQ(b[at], 200);
                EXPECT_EQ(b[at + 1], 100 + y);
                EXPECT_EQ(b[at + 2], 10 + x);
                if (c.pixelBytes == 4) {
                    EXPECT_EQ(b[at + 3], 77);
                }
            }
    }
}

TEST(TgaWriter, ColourMappedStoresTheMapThenOneIndexBytePerPixel) {
    IndexedImage image{Raster<std::uint8_t>(2, 2), {Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{7, 8, 9}}};
    image.indices.at(1, 0) = 2;
    image.indices.at(0, 1) = 1;
    const Bytes b = encodeTgaColourMapped(image);
    // The map length is 3, the number of colours given; unlike the 8-bit BMP, the map isn't filled
    // up to 256. The indices run row by row, so (1, 0) is the second byte and (0, 1) the third.
    const std::uint8_t expected[] = {0, 1, 1, 0, 0, 3, 0, 24, 0,
                                     0, 0, 0, 2, 0, 2, 0, 8,  0, // header
                                     3, 2, 1, 6, 5, 4, 9, 8,  7, // map, BGR
                                     0, 2, 1, 0};                // indices
    ASSERT_EQ(b.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(b.data(), expected, sizeof expected), 0);
    EXPECT_THROW(encodeTgaColourMapped(IndexedImage{Raster<std::uint8_t>(1, 1, 3), {Rgb{}, Rgb{}}}),
                 std::invalid_argument);
    // A width of 40000 would still fit an unsigned 16-bit field, so the writer's limit has to lie
    // below what the header could store.
    EXPECT_THROW(encodeTga24(RgbImage(40000, 1)), std::invalid_argument);
}

TEST(PgmWriter, AsciiGreyMap) {
    GreyImage image(2, 2);
    image.at(0, 0) = 0;
    image.at(1, 0) = 64;
    image.at(0, 1) = 128;
    image.at(1, 1) = 255;
    // The second argument becomes the stated maximum and samples aren't scaled to it. Samples run
    // on across rows: both rows of this picture share one line.
    EXPECT_EQ(encodePgm(image, 255, "heights"), "P2\n# heights\n2 2\n255\n0 64 128 255\n");
    EXPECT_EQ(encodePgm(image, 65535), "P2\n2 2\n65535\n0 64 128 255\n");
    // The sample 255 exceeds the maximum of 200.
    EXPECT_THROW(encodePgm(image, 200), std::invalid_argument);
    // A line break would end the comment and leave "lines" to be read as header data.
    EXPECT_THROW(encodePgm(image, 255, "two\nlines"), std::invalid_argument);
    EXPECT_THROW(encodePgm(image, 0), std::invalid_argument);
}

TEST(PgmWriter, LongRowsBreakIntoLinesOfAtMostSeventyCharacters) {
    // Five-digit samples put pressure on the limit: eleven with their blanks take 65 characters,
    // twelve would take 71.
    GreyImage image(100, 3, 65535);
    image.at(99, 2) = 7;
    const std::string text = encodePgm(image, 65535);
    std::size_t samples = 0, start = 0, line = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every line ends with LF";
        // The first three lines are the magic, the size and the maximum, since no comment is
        // passed; their numbers must not be counted as samples.
        if (line++ >= 3) {
            EXPECT_LE(end - start, 70u);
            for (std::size_t p = start; p < end; ++p)
                if (text[p] != ' ' && (p == start || text[p - 1] == ' '))
                    ++samples;
        }
        start = end + 1;
    }
    EXPECT_EQ(samples, 300u);
    // The last pixel is the odd one out, so this shows that it's written last and that the text
    // ends with a line feed.
    EXPECT_EQ(text.substr(text.size() - 3), " 7\n");
}
