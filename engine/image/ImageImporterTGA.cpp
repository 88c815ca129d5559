#include "engine/image/ImageImporterTGA.h"

#include "engine/image/ImageLimits.h"
#include "engine/image/ImageRead.h"
#include "engine/image/PixelFormat.h"

#include <cstring>
#include <vector>

namespace Quor::Image {

namespace {

constexpr uint8_t COLOUR_MAPPED = 1;
constexpr uint8_t TRUE_COLOUR = 2;

uint32_t bytesForBits(uint32_t bits) { return bits / 8 + (bits % 8 ? 1 : 0); }

// 0 for a size that no surface format holds.
uint32_t formatForBytes(uint32_t bytes) {
    switch (bytes) {
    case 2:
        return FORMAT_R5G5B5A1;
    case 3:
        return FORMAT_R8G8B8;
    case 4:
        return FORMAT_R8G8B8A8;
    default:
        return 0;
    }
}

// The file stores blue, green, red (and alpha). The pixel size is fixed per loop, so the
// compiler can unroll it.
template <uint32_t BYTES>
void swapRedAndBlue(uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i, pixels += BYTES) {
        const uint8_t blue = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = blue;
    }
}

void swapRedAndBlue(uint8_t* pixels, size_t count, uint32_t bytesPerPixel) {
    if (bytesPerPixel == 3)
        swapRedAndBlue<3>(pixels, count);
    else if (bytesPerPixel == 4)
        swapRedAndBlue<4>(pixels, count);
}

} // namespace

SoftwareSurface* ImageImporterTGA::import(InputStream& stream, const Filesystem::Path&,
                                          const Graphics::TextureLoadParameters&) {
    const uint8_t idLength = stream.readUInt8();
    const uint8_t colourMapType = stream.readUInt8();
    const uint8_t imageType = stream.readUInt8();
    stream.readUInt16(); // first colour map entry: index i always selects entry i
    const uint16_t colourMapLength = stream.readUInt16();
    const uint8_t colourMapEntryBits = stream.readUInt8();
    stream.readUInt16(); // x origin
    stream.readUInt16(); // y origin
    const uint16_t width = stream.readUInt16();
    const uint16_t height = stream.readUInt16();
    const uint8_t pixelDepth = stream.readUInt8();
    stream.readUInt8(); // image descriptor: the origin bits don't change the row order

    if (stream.skip(idLength) < idLength)
        return nullptr;
    const uint32_t entryBytes = bytesForBits(colourMapEntryBits);
    const size_t colourMapBytes = size_t(entryBytes) * colourMapLength;
    const size_t pixelCount = size_t(width) * height;

    if (imageType == TRUE_COLOUR) {
        if (colourMapType != 0 && stream.skip(colourMapBytes) < colourMapBytes)
            return nullptr;
        const uint32_t pixelBytes = bytesForBits(pixelDepth);
        const uint32_t format = formatForBytes(pixelBytes);
        if (format == 0 || !isImageSizeAllowed(width, height, pixelBytes))
            return nullptr;
        Std::Ref<SoftwareSurface> surface(new SoftwareSurface(width, height, format));
        uint8_t* pixels = surface->getData();
        if (!readAll(stream, pixels, pixelCount * pixelBytes))
            return nullptr;
        if (pixelBytes >= 3)
            swapRedAndBlue(pixels, pixelCount, pixelBytes);
        return handOver(surface);
    }

    if (imageType == COLOUR_MAPPED) {
        const uint32_t format = formatForBytes(entryBytes);
        if (format == 0 || !isImageSizeAllowed(width, height, entryBytes))
            return nullptr;
        Std::Ref<SoftwareSurface> surface(new SoftwareSurface(width, height, format));
        uint8_t* pixels = surface->getData();
        std::vector<uint8_t> colourMap(colourMapBytes);
        if (!readAll(stream, colourMap.data(), colourMapBytes))
            return nullptr;
        // Swapping the entries once swaps every pixel made from them.
        if (entryBytes >= 3)
            swapRedAndBlue(colourMap.data(), colourMapLength, entryBytes);
        // One index byte a pixel, whatever the pixel depth field says; an index past the
        // end of the map makes the file unreadable.
        uint8_t indices[4096];
        for (size_t done = 0; done < pixelCount;) {
            const size_t piece =
                pixelCount - done < sizeof indices ? pixelCount - done : sizeof indices;
            if (!readAll(stream, indices, piece))
                return nullptr;
            for (size_t i = 0; i < piece; ++i, pixels += entryBytes) {
                if (indices[i] >= colourMapLength)
                    return nullptr;
                std::memcpy(pixels, colourMap.data() + size_t(indices[i]) * entryBytes, entryBytes);
            }
            done += piece;
        }
        return handOver(surface);
    }
    return nullptr;
}

} // namespace Quor::Image
