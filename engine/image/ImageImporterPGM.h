// ASCII grey maps ("P2"), the terrain's height maps: GREY8 surfaces for a maximum value
// below 256, GREY16 up to 65535. The samples are stored as written, not scaled by the
// maximum value.
#pragma once
#include "engine/image/ImageImporter.h"
#include "engine/image/ImageLimits.h"

namespace Quor::Image {

class ImageImporterPGM : public ImageImporter {
public:
    ImageImporterPGM() : ImageImporter("pgm", MAX_IMAGE_FILE_BYTES) {}
    SoftwareSurface* import(InputStream& stream, const Filesystem::Path& name,
                            const Graphics::TextureLoadParameters& parameters) override;
};

} // namespace Quor::Image
