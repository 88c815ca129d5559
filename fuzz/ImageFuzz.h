// What the image fuzz targets share: the input bytes as a stream, and one import checked
// for what a surface must always satisfy.
#pragma once
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ImageImporter.h"
#include "engine/image/ImageLimits.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/io/IOException.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "tests/support/StringInputStream.h"

#include <cstdint>
#include <cstdlib>

namespace ImageFuzz {

// A stream failure is a proper answer to a bad file; anything else that escapes, and any
// surface that breaks the size rules, is a finding.
inline void importOnce(Quor::Image::ImageImporter& importer, const uint8_t* data, size_t size) {
    static const bool quiet = (theLogger.setLevel(3), true); // no timer line per input
    (void)quiet;
    QuorTest::StringInputStream stream(data, size);
    Quor::Image::SoftwareSurface* surface = nullptr;
    try {
        surface = importer.import(stream, "fuzz", Quor::Graphics::TextureLoadParameters());
    } catch (const IOException&) {
        return;
    }
    if (!surface)
        return;
    const Quor::Image::PixelFormatDescription* format =
        Quor::Image::thePixelFormatRegistry().getDescription(surface->getFormat());
    if (surface->getRefCount() != 1 || !format ||
        !Quor::Image::isImageSizeAllowed(surface->getWidth(), surface->getHeight(),
                                         format->bytesPerPixel))
        std::abort();
    // Every byte the surface claims must be there.
    const uint8_t* pixels = surface->getData();
    volatile uint8_t sum = 0;
    for (uint64_t i = 0, n = surface->getDataSize(); i < n; ++i)
        sum = sum + pixels[i];
    surface->release();
}

} // namespace ImageFuzz
