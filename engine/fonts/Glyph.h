// One character of a font: FreeType's glyph index, the image size (outline included), the
// placement in each layout, and where its image lies in the font's atlas once it has been
// drawn.
#pragma once
#include <cstdint>
#include "engine/fonts/GlyphAtlas.h"
#include "engine/fonts/GlyphVariant.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

namespace Quor::Graphics {
class Texture;
}

namespace Quor::Fonts {

class Glyph {
public:
    static constexpr uint32_t NO_GLYPH_INDEX = 0xFFFFFFFFu;
    static constexpr int LAYOUT_COUNT = 2;

    uint32_t getGlyphIndex() const { return glyphIndex_; }
    void setGlyphIndex(uint32_t index) { glyphIndex_ = index; }

    const Vector2i& getSize() const { return size_; }
    void setSize(int width, int height) { size_ = Vector2i(width, height); }

    const GlyphVariant& getVariant(int layout) const { return variants_[layout]; }
    GlyphVariant& getVariant(int layout) { return variants_[layout]; }

    // The texture that holds the image: the atlas page's, once the glyph has been drawn;
    // none before, and none for a glyph without an image.
    Std::Ref<Graphics::Texture> getTexture() const;
    // That texture's size in texels; (0, 0) without one.
    Vector2i getTextureSize() const;
    // The image's top-left texel in that texture.
    const Vector2i& getImageOrigin() const { return imageOrigin_; }

    // Where the image was put in the font's atlas.
    void setImage(GlyphAtlas::Page* atlasPage, const Vector2i& origin) {
        page_ = atlasPage;
        imageOrigin_ = origin;
    }
    GlyphAtlas::Page* getAtlasPage() const { return page_; }
    // Whether the image has been asked for: put in the atlas or found to have none.
    bool isImageMade() const { return imageMade_; }
    void setImageMade() { imageMade_ = true; }

private:
    uint32_t glyphIndex_ = NO_GLYPH_INDEX;
    Vector2i size_;
    GlyphVariant variants_[LAYOUT_COUNT];
    GlyphAtlas::Page* page_ = nullptr;
    Vector2i imageOrigin_;
    bool imageMade_ = false;
};

} // namespace Quor::Fonts
