// The engine's textures by file name and load options: each image file is read once (for
// each set of options) and its texture shared by every user until the engine shuts down.
// The image loader stays open to users that want an image without a texture.
#pragma once
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/TLoader.h"
#include "engine/std/TManager.h"
#include "engine/std/TReferencedObjectDeleter.h"

namespace Quor::Graphics {

using ImageLoader = Std::TLoader<Image::SoftwareSurface, TextureLoadParameters>;

using TextureManagerBase =
    Std::TManager<Texture, Image::SoftwareSurface, TextureLoadParameters, ImageLoader,
                  Std::TReferencedObjectDeleter<Image::SoftwareSurface>>;

// The key of the cache: the file name (without regard to case), then the load options.
using TextureRequest = TextureManagerBase::Key;

class TextureManager : public TextureManagerBase {
public:
    // Takes over the loader.
    explicit TextureManager(ImageLoader* loader);

    // A new texture that drops its image after the first upload, with the options' detail
    // and mipmap flags.
    Std::Ref<Texture> makeResource(Image::SoftwareSurface* source,
                                   const TextureLoadParameters& parameters) override;
};

} // namespace Quor::Graphics
