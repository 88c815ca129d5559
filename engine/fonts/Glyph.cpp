/*
 * Both answers are read from the atlas page at each call, so they follow a page that has grown
 * since.
 */
#include "engine/fonts/Glyph.h"

#include "engine/graphics/Texture.h"

namespace Quor::Fonts {

Std::Ref<Graphics::Texture> Glyph::getTexture() const {
    return page_ ? page_->getTexture() : Std::Ref<Graphics::Texture>();
}

Vector2i Glyph::getTextureSize() const { return page_ ? page_->getSize() : Vector2i(); }

} // namespace Quor::Fonts
