// Windows bitmaps as the game reads them: a 14-byte file header, a 40-byte information header,
// uncompressed pixels stored bottom row first (positive height), each row padded with zero
// bytes to a multiple of 4.
#pragma once

#include "tools/formats/ByteWriter.h"
#include "tools/formats/Image.h"

namespace Tools::Formats {

// 24 bits per pixel, each pixel blue, green, red.
Bytes encodeBmp24(const RgbImage& image);

// 8 bits per pixel with a full 256-entry palette of blue, green, red, 0; entries past the
// image's palette are black.
Bytes encodeBmp8(const IndexedImage& image);

// Bytes of one stored row: width × bytes per pixel, rounded up to a multiple of 4.
std::size_t bmpRowStride(int width, int bytesPerPixel);

} // namespace Tools::Formats
