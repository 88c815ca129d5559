// Truevision TGA, uncompressed: true-colour (type 2) and colour-mapped with one-byte
// indices (type 1). 16-bit pixels stay in the file's own 5-5-5-1 layout (R5G5B5A1), 24- and
// 32-bit ones become R8G8B8 and R8G8B8A8. The rows keep the file's order whatever the
// origin bits say.
#pragma once
#include "engine/image/ImageImporter.h"
#include "engine/image/ImageLimits.h"

namespace Quor::Image {

class ImageImporterTGA : public ImageImporter {
public:
    ImageImporterTGA() : ImageImporter("tga", MAX_IMAGE_FILE_BYTES) {}
    SoftwareSurface* import(InputStream& stream, const Filesystem::Path& name,
                            const Graphics::TextureLoadParameters& parameters) override;
};

} // namespace Quor::Image
