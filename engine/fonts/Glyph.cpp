#include "engine/fonts/Glyph.h"

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/HardwareSurface.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/SoftwareSurface.h"

namespace Quor::Fonts {

uint32_t glyphTextureExtent(uint32_t n) {
    uint32_t extent = 1;
    while (extent <= n && extent < 0x80000000u)
        extent <<= 1;
    return extent;
}

Glyph::Glyph(Graphics::RenderContext& context) {
    for (auto& quad : quads)
        quad = context.createVertexBuffer(QUAD_BYTES, Graphics::BufferUsage::STATIC_DRAW,
                                          Graphics::VertexFormat::T2F_V3F.getOrdinal());
}

Glyph::~Glyph() = default;
Glyph::Glyph(Glyph&&) noexcept = default;
Glyph& Glyph::operator=(Glyph&&) noexcept = default;

void Glyph::setSize(int width, int height) {
    if (size[0] == width && size[1] == height)
        return;
    size = Vector2i(width, height);
    geometryDirty = true;
}

Std::Ref<Graphics::Texture> Glyph::getTexture() const { return texture; }

void Glyph::setTexture(const Std::Ref<Graphics::Texture>& newTexture) {
    texture = newTexture;
    geometryDirty = true;
}

Vector2i Glyph::getTextureSize() const {
    if (!texture)
        return Vector2i();
    // A glyph texture keeps its image; a texture that dropped it knows its uploaded size.
    const auto& levels = texture->getLevels();
    if (!levels.empty() && levels.front())
        return Vector2i(static_cast<int>(levels.front()->getWidth()),
                        static_cast<int>(levels.front()->getHeight()));
    if (const auto& hardware = texture->getHardwareSurface())
        return Vector2i(static_cast<int>(hardware->getWidth()),
                        static_cast<int>(hardware->getHeight()));
    return Vector2i();
}

void Glyph::updateGeometry() {
    Vector2i textureSize = getTextureSize();
    // Without a texture the quad spans the size its texture would have.
    for (int k = 0; k < 2; ++k)
        if (textureSize[k] <= 0)
            textureSize[k] = static_cast<int>(glyphTextureExtent(static_cast<uint32_t>(size[k])));
    const float tw = static_cast<float>(textureSize[0]);
    const float th = static_cast<float>(textureSize[1]);
    // Half a texel in at both ends.
    const float sLeft = 0.5f / tw;
    const float tTop = 0.5f / th;
    const float sRight = static_cast<float>(size[0]) / tw + 0.5f / tw;
    const float tBottom = static_cast<float>(size[1]) / th + 0.5f / th;
    for (int layout = 0; layout < LAYOUT_COUNT; ++layout) {
        Graphics::VertexBuffer* quad = quads[layout].get();
        if (!quad)
            continue;
        const Vector2i& offset = variants[layout].offset;
        const float x0 = static_cast<float>(offset[0]);
        const float y0 = static_cast<float>(offset[1]);
        const float x1 = static_cast<float>(offset[0] + size[0]);
        const float y1 = static_cast<float>(offset[1] + size[1]);
        const float vertices[20] = {
            sLeft,  tBottom, x0, y1, 0.0f, //
            sRight, tBottom, x1, y1, 0.0f, //
            sLeft,  tTop,    x0, y0, 0.0f, //
            sRight, tTop,    x1, y0, 0.0f,
        };
        void* data = quad->lock(Graphics::BufferAccess::OVERWRITE);
        if (data) {
            float* out = static_cast<float*>(data);
            for (int i = 0; i < 20; ++i)
                out[i] = vertices[i];
        }
        quad->unlock(data);
    }
    geometryDirty = false;
}

void Glyph::draw(int layout) {
    Graphics::VertexBuffer* quad = quads[layout].get();
    if (!quad)
        return;
    if (geometryDirty)
        updateGeometry();
    Graphics::RenderContext& context = quad->getRenderContext();
    // The context draws from its index buffer when it has one: the strip must not.
    context.setIndexBuffer(nullptr);
    context.setVertexBuffer(quad);
    context.draw(Graphics::DrawMode::TRIANGLE_STRIP, 0, 4);
}

} // namespace Quor::Fonts
