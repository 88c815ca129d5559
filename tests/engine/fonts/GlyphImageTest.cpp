#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fonts/Glyph.h"
#include "engine/fonts/GlyphImage.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"

using namespace Quor;
using namespace Quor::Fonts;

namespace {

// A bitmap over rows of coverage bytes, top row first.
struct Bitmap {
    Bitmap(int w, int h, std::vector<uint8_t> pixels) : data(std::move(pixels)) {
        view.width = w;
        view.rows = h;
        view.pitch = w;
        view.buffer = data.data();
    }
    std::vector<uint8_t> data;
    GlyphBitmap view;
};

// One covered pixel at (cx, cy) in an otherwise empty bitmap.
Bitmap dot(int w, int h, int cx, int cy, uint8_t c) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h), 0);
    pixels[static_cast<size_t>(cy * w + cx)] = c;
    return Bitmap(w, h, pixels);
}

const uint8_t* pixel(Image::SoftwareSurface& s, int x, int y) {
    return s.getData() + 2 * (static_cast<size_t>(y) * s.getWidth() + x);
}

} // namespace

TEST(GlyphImage, TextureSidesAreThePowerOfTwoAboveTheImage) {
    const uint32_t cases[][2] = {{0, 1}, {1, 2}, {5, 8}, {8, 16}, {9, 16}, {15, 16}, {16, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(glyphTextureExtent(c[0]), c[1]) << c[0];
}

TEST(GlyphImage, GlowFadesWithDistanceBeyondTheOutline) {
    // r = 2, coverage 200 at (4, 4) of a 9 x 9 bitmap, sampled from various points.
    const int r = 2;
    Bitmap b = dot(9, 9, 4, 4, 200);
    const auto fade = [](float distance) {
        return static_cast<int>((1.0f - (distance - 2.0f)) * 200.0f);
    };
    struct Case {
        int x, y;
        int expected;
    } cases[] = {
        {4, 4, 200},                   // on the pixel
        {6, 4, 200},                   // two along one axis
        {5, 5, 200},                   // Manhattan distance 2
        {6, 5, fade(std::sqrt(5.0f))}, // 2.24 away: most of it
        {6, 6, fade(std::sqrt(8.0f))}, // 2.83 away: a little
        {7, 4, 0},                     // 3 away: outside the square
        {4, 8, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeGlow(b.view, c.x, c.y, r), c.expected) << c.x << "," << c.y;
}

TEST(GlyphImage, GlowTakesTheStrongestPixelAndReachesOutsideTheBitmap) {
    // Two covered pixels; the sample points lie outside the bitmap to the left.
    Bitmap b(3, 1, {90, 0, 250});
    EXPECT_EQ(computeGlow(b.view, -1, 0, 1), 90);
    EXPECT_EQ(computeGlow(b.view, 1, 0, 1), 250);
    EXPECT_EQ(computeGlow(b.view, -2, 0, 1), 0);
    Bitmap empty(0, 0, {});
    EXPECT_EQ(computeGlow(empty.view, 0, 0, 3), 0);
}

TEST(GlyphImage, WithoutOutlineCoverageIsAlphaOverWhite) {
    Bitmap b(3, 2, {10, 20, 30, 40, 50, 60});
    Std::Ref<Image::SoftwareSurface> s = makeGlyphImage(b.view, 0);
    ASSERT_EQ(s->getFormat(), Image::FORMAT_GREY8_ALPHA8);
    ASSERT_EQ(s->getWidth(), 4u);
    ASSERT_EQ(s->getHeight(), 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = pixel(*s, x, y);
            const int alpha = x < 3 && y < 2 ? b.data[static_cast<size_t>(y * 3 + x)] : 0;
            EXPECT_EQ(p[0], 255) << x << "," << y;
            EXPECT_EQ(p[1], alpha) << x << "," << y;
        }
}

TEST(GlyphImage, OutlineKeepsTheBodyAsGreyInsideAFadingDarkRim) {
    const int r = 1;
    Bitmap b = dot(1, 1, 0, 0, 255);
    Std::Ref<Image::SoftwareSurface> s = makeGlyphImage(b.view, r);
    // A 3 x 3 image in a 4 x 4 texture.
    ASSERT_EQ(s->getWidth(), 4u);
    ASSERT_EQ(s->getHeight(), 4u);
    EXPECT_EQ(pixel(*s, 1, 1)[0], 255); // the body
    EXPECT_EQ(pixel(*s, 1, 1)[1], 255);
    EXPECT_EQ(pixel(*s, 0, 1)[0], 0); // the rim: dark, opaque within r
    EXPECT_EQ(pixel(*s, 0, 1)[1], 255);
    const int diagonal = static_cast<int>((1.0f - (std::sqrt(2.0f) - 1.0f)) * 255.0f);
    EXPECT_EQ(pixel(*s, 0, 0)[1], diagonal);
    for (int k = 0; k < 4; ++k) { // beyond the image
        EXPECT_EQ(pixel(*s, 3, k)[0], 0);
        EXPECT_EQ(pixel(*s, 3, k)[1], 0);
        EXPECT_EQ(pixel(*s, k, 3)[1], 0);
    }
}

TEST(GlyphImage, BlankWithOutlineIsTransparent) {
    Bitmap blank(0, 0, {});
    Std::Ref<Image::SoftwareSurface> s = makeGlyphImage(blank.view, 1);
    ASSERT_EQ(s->getWidth(), 4u);
    ASSERT_EQ(s->getHeight(), 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(*s, x, y)[1], 0);
}

TEST(GlyphImage, RowsAreReadByPitchWhateverTheirOrderInMemory) {
    // The same 2 x 2 image padded to 4 bytes a row, stored top down and bottom up.
    std::vector<uint8_t> topDown = {1, 2, 99, 99, 3, 4, 99, 99};
    std::vector<uint8_t> bottomUp = {3, 4, 99, 99, 1, 2, 99, 99};
    GlyphBitmap a{2, 2, 4, topDown.data(), false};
    GlyphBitmap b{2, 2, -4, bottomUp.data(), false};
    // One bit a pixel: 1 0 / 0 1.
    std::vector<uint8_t> bits = {0x80, 0x40};
    GlyphBitmap m{2, 2, 1, bits.data(), true};
    const uint8_t expected[2][2] = {{1, 2}, {3, 4}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(a.coverage(x, y), expected[y][x]);
            EXPECT_EQ(b.coverage(x, y), expected[y][x]);
            EXPECT_EQ(m.coverage(x, y), x == y ? 255 : 0);
        }
}
