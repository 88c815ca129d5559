#include "engine/fonts/Glyph.h"

#include "engine/graphics/Texture.h"

namespace Quor::Fonts {

Std::Ref<Graphics::Texture> Glyph::getTexture() const {
    return page ? page->getTexture() : Std::Ref<Graphics::Texture>();
}

Vector2i Glyph::getTextureSize() const { return page ? page->getSize() : Vector2i(); }

} // namespace Quor::Fonts
