// Windows bitmaps with a 40-byte information header: 8-bit palette and 24-bit pixels,
// uncompressed, into R8G8B8 surfaces. Bottom-up files keep their row order; a top-down
// file (negative height) is stored in the same bottom-up order.
#pragma once
#include "engine/image/ImageImporter.h"
#include "engine/image/ImageLimits.h"

namespace Quor::Image {

class ImageImporterBMP : public ImageImporter {
public:
    ImageImporterBMP() : ImageImporter("bmp", MAX_IMAGE_FILE_BYTES) {}
    SoftwareSurface* import(InputStream& stream, const Filesystem::Path& name,
                            const Graphics::TextureLoadParameters& parameters) override;
};

} // namespace Quor::Image
