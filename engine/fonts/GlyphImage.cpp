/*
 * Turns a coverage bitmap into pixels of two bytes, grey then alpha. makeGlyphImage allocates and
 * clears a surface and has writeGlyphImage fill its top-left part; writeGlyphImage can also write
 * straight into a larger image, given its stride. With an outline the image is shifted by r on
 * both axes, so bitmap pixel (0, 0) lands at (r, r).
 */
#include "engine/fonts/GlyphImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"

namespace Quor::Fonts {

uint32_t glyphTextureExtent(uint32_t n) {
    uint32_t extent = 1;
    // The second condition ends the loop at the top bit; one more shift would give 0, which never
    // exceeds n.
    while (extent <= n && extent < 0x80000000u)
        extent <<= 1;
    return extent;
}

// With 3 rows and a pitch of -4 the top row starts at buffer + 8, and row 1 at buffer + 4. Mono
// pixels start at the high bit: x = 10 is mask 0x20 of byte 1.
uint8_t GlyphBitmap::coverage(int x, int y) const {
    // With a negative pitch the buffer starts at the bottom row.
    const uint8_t* top = pitch < 0 ? buffer - static_cast<long>(rows - 1) * pitch : buffer;
    const uint8_t* row = top + static_cast<long>(y) * pitch;
    if (mono)
        return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    return row[x];
}

uint8_t computeGlow(const GlyphBitmap& bitmap, int x, int y, int r) {
    const int i0 = std::max(x - r, 0), i1 = std::min(x + r, bitmap.width - 1);
    const int j0 = std::max(y - r, 0), j1 = std::min(y + r, bitmap.rows - 1);
    int glow = 0;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const int c = bitmap.coverage(i, j);
            if (c == 0)
                continue;
            const int dx = i - x, dy = j - y;
            const int squared = dx * dx + dy * dy;
            int value = 0;
            if (std::abs(dx) + std::abs(dy) <= r || squared <= r * r) {
                value = c;
            } else {
                // Past r the contribution fades to nothing within one pixel. For r = 2 and an
                // offset of (2, 1) the distance is 2.236, so d is 0.236 and a coverage of 255
                // gives 194.
                const float d = std::sqrt(static_cast<float>(squared)) - static_cast<float>(r);
                if (d < 1.0f)
                    value = static_cast<int>((1.0f - d) * static_cast<float>(c));
            }
            glow = std::max(glow, value);
        }
    }
    return static_cast<uint8_t>(glow);
}

void writeGlyphImage(const GlyphBitmap& bitmap, int r, uint8_t* pixels, size_t stride, int width,
                     int height) {
    const int w = std::min(bitmap.width + 2 * r, width);
    const int h = std::min(bitmap.rows + 2 * r, height);
    auto pixel = [&](int x, int y) { return pixels + 2 * (static_cast<size_t>(y) * stride + x); };
    if (r > 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = pixel(x, y);
                p[0] = 0;
                p[1] = computeGlow(bitmap, x - r, y - r, r);
            }
        // Only the grey is written here. The alpha from the first pass is at least the coverage,
        // since each pixel counts towards its own glow at distance 0.
        for (int y = 0; y < bitmap.rows && y + r < h; ++y)
            for (int x = 0; x < bitmap.width && x + r < w; ++x)
                pixel(x + r, y + r)[0] = bitmap.coverage(x, y);
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = pixel(x, y);
                p[0] = 255;
                p[1] = bitmap.coverage(x, y);
            }
    }
}

Std::Ref<Image::SoftwareSurface> makeGlyphImage(const GlyphBitmap& bitmap, int r) {
    const int w = bitmap.width + 2 * r;
    const int h = bitmap.rows + 2 * r;
    // An extent strictly above the image's side leaves at least one background column and row at
    // the right and bottom.
    const uint32_t tw = glyphTextureExtent(static_cast<uint32_t>(w));
    const uint32_t th = glyphTextureExtent(static_cast<uint32_t>(h));
    Std::Ref<Image::SoftwareSurface> surface(
        new Image::SoftwareSurface(tw, th, Image::FORMAT_GREY8_ALPHA8));
    uint8_t* pixels = surface->getData();
    // Everything outside the image: transparent, white without an outline, black with one.
    const uint8_t background = r > 0 ? 0 : 255;
    for (uint32_t k = 0; k < tw * th; ++k) {
        pixels[2 * k] = background;
        pixels[2 * k + 1] = 0;
    }
    writeGlyphImage(bitmap, r, pixels, tw, w, h);
    return surface;
}

} // namespace Quor::Fonts
