// Truevision TGA as the game reads it: an 18-byte header, no image id, uncompressed pixels
// stored bottom row first (image descriptor origin bits clear), no footer.
#pragma once

#include "tools/formats/ByteWriter.h"
#include "tools/formats/Image.h"

namespace Tools::Formats {

// Image type 2, 24 bits per pixel stored blue, green, red.
Bytes encodeTga24(const RgbImage& image);

// Image type 2, 32 bits per pixel stored blue, green, red, alpha; the descriptor gives 8
// alpha bits.
Bytes encodeTga32(const RgbaImage& image);

// Image type 1: a colour map of 24-bit entries (blue, green, red) and one index byte per pixel.
Bytes encodeTgaColourMapped(const IndexedImage& image);

} // namespace Tools::Formats
