/*
 * Encodes true-colour and colour-mapped images as TGA byte buffers. Each encoder sets the fields
 * it needs in a zeroed Header, has writeHeader check the size and write it, then appends the
 * pixels in raster order without row padding. A colour map goes between the header and the pixels.
 */
#include "tools/formats/Tga.h"

#include <stdexcept>

namespace Tools::Formats {

namespace {

// Holds what differs between the encoders. Width and height stay int so that writeHeader can check
// their range before they are narrowed to 16 bits.
struct Header {
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 0;
    std::uint16_t colourMapLength = 0;
    std::uint8_t colourMapEntryBits = 0;
    int width = 0;
    int height = 0;
    std::uint8_t pixelBits = 0;
    std::uint8_t descriptor = 0;
};

void writeHeader(ByteWriter& out, const Header& h) {
    if (h.width <= 0 || h.height <= 0 || h.width > 0x7FFF || h.height > 0x7FFF)
        throw std::invalid_argument("a TGA needs a width and height of 1 to 32767");
    out.u8(0); // no image id
    out.u8(h.colourMapType);
    out.u8(h.imageType);
    out.u16(0); // first colour map entry
    out.u16(h.colourMapLength);
    out.u8(h.colourMapEntryBits);
    out.u16(0); // x origin
    out.u16(0); // y origin
    out.u16(static_cast<std::uint16_t>(h.width));
    out.u16(static_cast<std::uint16_t>(h.height));
    out.u8(h.pixelBits);
    out.u8(h.descriptor);
}

} // namespace

Bytes encodeTga24(const RgbImage& image) {
    ByteWriter out;
    Header h;
    h.imageType = 2;
    h.width = image.width();
    h.height = image.height();
    h.pixelBits = 24;
    writeHeader(out, h);
    for (const Rgb& p : image.pixels()) {
        out.u8(p.b);
        out.u8(p.g);
        out.u8(p.r);
    }
    return out.take();
}

Bytes encodeTga32(const RgbaImage& image) {
    ByteWriter out;
    Header h;
    h.imageType = 2;
    h.width = image.width();
    h.height = image.height();
    h.pixelBits = 32;
    // Sets the count of alpha bits in the low four bits and leaves the origin bits clear.
    h.descriptor = 8;
    writeHeader(out, h);
    for (const Rgba& p : image.pixels()) {
        out.u8(p.b);
        out.u8(p.g);
        out.u8(p.r);
        out.u8(p.a);
    }
    return out.take();
}

Bytes encodeTgaColourMapped(const IndexedImage& image) {
    if (image.palette.empty() || image.palette.size() > 256)
        throw std::invalid_argument("a colour-mapped TGA needs 1 to 256 colours");
    // The colour map is stored at its own length with nothing filled up, so an index past it would
    // have no entry in the file. With 16 colours, 15 passes and 16 throws.
    for (std::uint8_t i : image.indices.pixels())
        if (i >= image.palette.size())
            throw std::invalid_argument("colour map index past the colour map");
    ByteWriter out;
    Header h;
    h.colourMapType = 1;
    h.imageType = 1;
    // A full map of 256 needs the 16-bit field, as it wouldn't fit in a byte. 16 colours take 48
    // bytes after the header.
    h.colourMapLength = static_cast<std::uint16_t>(image.palette.size());
    h.colourMapEntryBits = 24;
    h.width = image.indices.width();
    h.height = image.indices.height();
    h.pixelBits = 8;
    writeHeader(out, h);
    for (const Rgb& c : image.palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
    }
    // One byte per pixel in file order, so the raster's vector can go out in one piece.
    out.raw(image.indices.pixels().data(), image.indices.pixels().size());
    return out.take();
}

} // namespace Tools::Formats
