// A rendered glyph's coverage bitmap, and the texture image made from it: the coverage as
// alpha over white, or, with an outline, the coverage as grey inside a dark rim that fades
// out over r pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include "engine/std/Ref.h"

namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Fonts {

// A view of FreeType's bitmap: rows top to bottom, `pitch` bytes apart (negative when they
// are stored bottom up, as FreeType allows); 8-bit coverage, or 1 bit a pixel when mono.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int pitch = 0;
    const uint8_t* buffer = nullptr;
    bool mono = false;

    // The coverage 0 to 255 of a pixel inside the bitmap.
    uint8_t coverage(int x, int y) const;
};

// The outline alpha at bitmap coordinates (x, y), which may lie outside the bitmap: the
// strongest contribution of the covered pixels within r of it.
uint8_t computeGlow(const GlyphBitmap& bitmap, int x, int y, int r);

// Writes the glyph image, (width + 2r) x (rows + 2r) pixels of 8-bit grey with 8-bit alpha,
// at pixels (stride pixels a row), cut to width x height; nothing around it.
void writeGlyphImage(const GlyphBitmap& bitmap, int r, uint8_t* pixels, size_t stride, int width,
                     int height);

// The smallest power of two strictly greater than n (8 gives 16, 5 gives 8, 0 gives 1).
uint32_t glyphTextureExtent(uint32_t n);

// The glyph image in a texture-sized surface of its own (each side the smallest power of
// two above the image's), over a transparent background: white without an outline, black
// with one.
Std::Ref<Image::SoftwareSurface> makeGlyphImage(const GlyphBitmap& bitmap, int r);

} // namespace Quor::Fonts
