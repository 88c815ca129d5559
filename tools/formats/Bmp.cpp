/*
 * Turns images held in memory into complete BMP byte buffers. Both encoders check their input,
 * work out the padded row length, write the 54 header bytes through one shared helper and append
 * the rows in raster order, so row 0 lands first. All sizes are known before any pixel is written,
 * which is why nothing has to be patched afterwards.
 */
#include "tools/formats/Bmp.h"

#include <stdexcept>

namespace Tools::Formats {

namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::int32_t PIXELS_PER_METRE = 2835; // 72 dots per inch

void writeHeaders(ByteWriter& out, int width, int height, std::uint16_t bits,
                  std::uint32_t paletteBytes, std::uint32_t imageBytes, std::uint32_t coloursUsed) {
    // Pixels start after both headers and the palette: 14 + 40 + 0 = 54 for 24 bits, 14 + 40 +
    // 1024 = 1078 for 8 bits.
    const std::uint32_t offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + paletteBytes;
    out.tag("BM", 2);
    out.u32(offset + imageBytes);
    out.u16(0);
    out.u16(0);
    out.u32(offset);
    out.u32(INFO_HEADER_SIZE);
    out.i32(width);
    out.i32(height);
    out.u16(1);
    out.u16(bits);
    out.u32(0); // no compression
    out.u32(imageBytes);
    out.i32(PIXELS_PER_METRE);
    out.i32(PIXELS_PER_METRE);
    out.u32(coloursUsed);
    out.u32(0);
}

// Raster accepts a zero width or height, so a default-built image has to be turned away here.
void checkSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a BMP needs a positive width and height");
}

} // namespace

std::size_t bmpRowStride(int width, int bytesPerPixel) {
    const std::size_t raw =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    // Adding 3 and clearing the two low bits rounds up: five 24-bit pixels take 15 bytes, and (15
    // + 3) & ~3 = 16, while 12 stays 12.
    return (raw + 3) & ~static_cast<std::size_t>(3);
}

Bytes encodeBmp24(const RgbImage& image) {
    checkSize(image.width(), image.height());
    const std::size_t stride = bmpRowStride(image.width(), 3);
    const std::size_t pad = stride - static_cast<std::size_t>(image.width()) * 3;
    ByteWriter out;
    writeHeaders(out, image.width(), image.height(), 24, 0,
                 static_cast<std::uint32_t>(stride * image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = image.at(x, y);
            out.u8(p.b);
            out.u8(p.g);
            out.u8(p.r);
        }
        out.zeros(pad);
    }
    return out.take();
}

Bytes encodeBmp8(const IndexedImage& image) {
    const auto& indices = image.indices;
    checkSize(indices.width(), indices.height());
    if (image.palette.empty() || image.palette.size() > 256)
        throw std::invalid_argument("an 8-bit BMP needs 1 to 256 palette colours");
    // A short palette is filled up with black below, so without this check a stray index would
    // show as black and raise no error.
    for (std::uint8_t i : indices.pixels())
        if (i >= image.palette.size())
            throw std::invalid_argument("palette index past the palette");
    const std::size_t stride = bmpRowStride(indices.width(), 1);
    const std::size_t pad = stride - static_cast<std::size_t>(indices.width());
    ByteWriter out;
    // The palette is always stored whole, so the colours-used field says 256.
    writeHeaders(out, indices.width(), indices.height(), 8, 1024,
                 static_cast<std::uint32_t>(stride * indices.height()), 256);
    for (std::size_t i = 0; i < 256; ++i) {
        const Rgb c = i < image.palette.size() ? image.palette[i] : Rgb{};
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        // The fourth byte brings an entry to 4 bytes, and 256 of them make the 1024 palette bytes
        // given to the header.
        out.u8(0);
    }
    for (int y = 0; y < indices.height(); ++y) {
        for (int x = 0; x < indices.width(); ++x)
            out.u8(indices.at(x, y));
        out.zeros(pad);
    }
    return out.take();
}

} // namespace Tools::Formats
