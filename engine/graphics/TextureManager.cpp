#include "engine/graphics/TextureManager.h"

namespace Quor::Graphics {

TextureManager::TextureManager(ImageLoader* loader)
    : TextureManagerBase(loader, new Std::TReferencedObjectDeleter<Image::SoftwareSurface>) {}

Std::Ref<Texture> TextureManager::makeResource(Image::SoftwareSurface* source,
                                               const TextureLoadParameters& parameters) {
    // The texture takes a reference of its own; the manager's goes to the deleter.
    Std::Ref<Image::SoftwareSurface> surface;
    surface = source;
    Std::Ref<Texture> texture(new Texture(Texture::DROP_LEVELS, surface));
    texture->setDetail(parameters.isDetail());
    texture->setMipmaps(parameters.getMipmaps());
    return texture;
}

} // namespace Quor::Graphics
