#include "engine/image/ImageImporterBMP.h"

#include "engine/image/ImageLimits.h"
#include "engine/image/ImageRead.h"
#include "engine/image/PixelFormat.h"

#include <cstring>
#include <vector>

namespace Quor::Image {

namespace {

size_t paddedToFour(size_t bytes) { return (bytes + 3) & ~size_t(3); }

} // namespace

SoftwareSurface* ImageImporterBMP::import(InputStream& stream, const Filesystem::Path&,
                                          const Graphics::TextureLoadParameters&) {
    // The headers, field by field; only the size and the depth matter. The pixels are read
    // right after the headers and the palette, wherever the header says they start.
    uint8_t signature[2];
    if (!readAll(stream, signature, sizeof signature))
        throw IOException();
    stream.readUInt32(); // file size
    stream.readUInt16(); // reserved
    stream.readUInt16(); // reserved
    stream.readUInt32(); // offset of the pixels
    stream.readUInt32(); // information header size
    const int32_t width = stream.readInt32();
    const int32_t height = stream.readInt32();
    stream.readUInt16(); // planes
    const uint16_t bitsPerPixel = stream.readUInt16();
    stream.readUInt32(); // compression
    stream.readUInt32(); // image size
    stream.readInt32();  // horizontal resolution
    stream.readInt32();  // vertical resolution
    stream.readUInt32(); // colours used
    stream.readUInt32(); // important colours

    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return nullptr;
    const bool topDown = height < 0;
    const int64_t rows = topDown ? -int64_t(height) : int64_t(height);
    if (!isImageSizeAllowed(width, rows, 3))
        return nullptr;

    Std::Ref<SoftwareSurface> surface(
        new SoftwareSurface(uint32_t(width), uint32_t(rows), FORMAT_R8G8B8));
    uint8_t* pixels = surface->getData();
    const size_t surfaceRow = size_t(width) * 3;
    auto rowAt = [&](int64_t fileRow) {
        return pixels + size_t(topDown ? rows - 1 - fileRow : fileRow) * surfaceRow;
    };

    if (bitsPerPixel == 8) {
        // 256 entries of blue, green, red and a spare byte, whatever the header counts.
        uint8_t palette[1024];
        if (!readAll(stream, palette, sizeof palette))
            return nullptr;
        const size_t fileRow = paddedToFour(size_t(width));
        uint8_t fixedRow[1028];
        std::vector<uint8_t> longRow;
        uint8_t* indices = fixedRow;
        if (fileRow > sizeof fixedRow) {
            longRow.resize(fileRow);
            indices = longRow.data();
        }
        for (int64_t y = 0; y < rows; ++y) {
            // A short read means the stream ended; only the last row may lack its padding.
            if (readUpTo(stream, indices, fileRow) < size_t(width))
                return nullptr;
            uint8_t* out = rowAt(y);
            for (int32_t x = 0; x < width; ++x, out += 3) {
                const uint8_t* entry = palette + indices[x] * 4;
                out[0] = entry[2];
                out[1] = entry[1];
                out[2] = entry[0];
            }
        }
    } else {
        const size_t padding = paddedToFour(surfaceRow) - surfaceRow;
        for (int64_t y = 0; y < rows; ++y) {
            uint8_t* out = rowAt(y);
            if (!readAll(stream, out, surfaceRow))
                return nullptr;
            for (size_t i = 0; i < surfaceRow; i += 3) {
                const uint8_t blue = out[i];
                out[i] = out[i + 2];
                out[i + 2] = blue;
            }
            stream.skip(padding);
        }
    }
    return handOver(surface);
}

} // namespace Quor::Image
