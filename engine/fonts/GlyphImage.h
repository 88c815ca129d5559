// A rendered glyph's coverage bitmap, and the texture image made from it: the coverage as
// alpha over white, or, with an outline, the coverage as grey inside a dark rim that fades
// out over r pixels.
#pragma once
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

// The glyph image of (width + 2r) x (rows + 2r) pixels in a texture-sized surface (each
// side the smallest power of two above the image's), 8-bit grey with 8-bit alpha.
Std::Ref<Image::SoftwareSurface> makeGlyphImage(const GlyphBitmap& bitmap, int r);

} // namespace Quor::Fonts
