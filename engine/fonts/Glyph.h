// One character of a font: FreeType's glyph index, the image size (outline included), the
// placement in each layout, the image as a texture, and one quad per layout that draws it.
#pragma once
#include <cstdint>
#include <memory>
#include "engine/fonts/GlyphVariant.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

namespace Quor::Graphics {
class RenderContext;
class Texture;
class VertexBuffer;
} // namespace Quor::Graphics

namespace Quor::Fonts {

class Glyph {
public:
    static constexpr uint32_t NO_GLYPH_INDEX = 0xFFFFFFFFu;
    // Four T2F_V3F vertices.
    static constexpr uint32_t QUAD_BYTES = 80;
    static constexpr int LAYOUT_COUNT = 2;

    // The quads are made through the context now and filled at the first draw.
    explicit Glyph(Graphics::RenderContext& context);
    ~Glyph();
    Glyph(Glyph&&) noexcept;
    Glyph& operator=(Glyph&&) noexcept;

    uint32_t getGlyphIndex() const { return glyphIndex; }
    void setGlyphIndex(uint32_t index) { glyphIndex = index; }

    const Vector2i& getSize() const { return size; }
    // A changed size makes the quads be rebuilt.
    void setSize(int width, int height);

    const GlyphVariant& getVariant(int layout) const { return variants[layout]; }
    // For change: the quads are rebuilt before the next draw.
    GlyphVariant& getVariant(int layout) {
        geometryDirty = true;
        return variants[layout];
    }

    Std::Ref<Graphics::Texture> getTexture() const;
    // The quads' texture coordinates follow the new texture's size.
    void setTexture(const Std::Ref<Graphics::Texture>& newTexture);
    // The texture's pixel size; (0, 0) without one.
    Vector2i getTextureSize() const;

    bool isGeometryDirty() const { return geometryDirty; }
    Graphics::VertexBuffer* getQuad(int layout) const { return quads[layout].get(); }

    // Fills both quads from the size, the offsets and the texture size.
    void updateGeometry();
    // Draws the layout's quad around the current origin as a four-vertex strip.
    void draw(int layout);

private:
    uint32_t glyphIndex = NO_GLYPH_INDEX;
    Vector2i size;
    GlyphVariant variants[LAYOUT_COUNT];
    Std::Ref<Graphics::Texture> texture;
    bool geometryDirty = true;
    std::unique_ptr<Graphics::VertexBuffer> quads[LAYOUT_COUNT];
};

// The smallest power of two strictly greater than n (8 gives 16, 5 gives 8, 0 gives 1).
uint32_t glyphTextureExtent(uint32_t n);

} // namespace Quor::Fonts
