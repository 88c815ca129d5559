// The image loader: TGA, BMP and PGM files into software surfaces, converted on the way
// when the load parameters ask for another pixel format.
#pragma once
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/TLoader.h"

namespace Quor::Image {

class DefaultImageLoader : public Std::TLoader<SoftwareSurface, Graphics::TextureLoadParameters> {
public:
    // The storage device is not owned.
    explicit DefaultImageLoader(Filesystem::StorageDevice* storage);

    // As the base loader; a surface in another format than the one asked for is converted,
    // and a format that the surface's can't be converted to gives null.
    SoftwareSurface* load(const Filesystem::Path& name,
                          const Graphics::TextureLoadParameters& parameters) override;
};

} // namespace Quor::Image
