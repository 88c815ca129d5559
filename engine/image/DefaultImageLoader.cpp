/*
 * Loads an image through the registered importers, then brings it to the pixel format that the
 * caller asked for. The base loader yields a surface, which is returned as it is when its format
 * will do; otherwise a converter from the pixel format registry fills a second surface of the same
 * size.
 */
#include "engine/image/DefaultImageLoader.h"

#include "engine/image/ImageImporter.h"
#include "engine/image/ImageImporterBMP.h"
#include "engine/image/ImageImporterPGM.h"
#include "engine/image/ImageImporterTGA.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/io/Logger.h"
#include "engine/std/Ref.h"

namespace Quor::Image {

DefaultImageLoader::DefaultImageLoader(Filesystem::StorageDevice* storage) : TLoader(storage) {
    registerImporter(new ImageImporterTGA());
    registerImporter(new ImageImporterBMP());
    registerImporter(new ImageImporterPGM());
}

SoftwareSurface* DefaultImageLoader::load(const Filesystem::Path& name,
                                          const Graphics::TextureLoadParameters& parameters) {
    Std::Ref<SoftwareSurface> surface(TLoader::load(name, parameters));
    if (!surface)
        return nullptr;
    // handOver is needed because the holder drops its own reference on return.
    if (!parameters.hasFormat() || uint32_t(parameters.getFormat()) == surface->getFormat())
        return handOver(surface);

    // The line is left open, as the log has always shown it.
    theLogger.print(3, "Extra Image conversion on import should be avoided.");
    const uint32_t wanted = uint32_t(parameters.getFormat());
    ColorConverter* converter = thePixelFormatRegistry().getConverter(surface->getFormat(), wanted);
    // The holder releases the loaded surface on this return, so the caller gets no unconverted
    // image.
    if (!converter)
        return nullptr;
    const SurfaceSize size = surface->getSize();
    Std::Ref<SoftwareSurface> converted(new SoftwareSurface(size, wanted));
    // Both surfaces are taken as rows without gaps, so 640 x 480 goes as one run of 307200 pixels.
    converter->convertRun(surface->getData(), converted->getData(),
                          size_t(size.width) * size.height);
    return handOver(converted);
}

} // namespace Quor::Image
