#include "engine/fonts/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/fonts/Font.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture.h"
#include "engine/io/Logger.h"
#include "engine/math/Transform.h"

namespace Quor::Fonts {

namespace {

// Font ids are unique in the program.
int32_t nextFontId = 1;

int32_t takeFontId() {
    const int32_t id = nextFontId;
    if (nextFontId != -1)
        nextFontId = nextFontId == INT32_MAX ? -1 : nextFontId + 1;
    return id;
}

int extent(const TBoundingBox<2, int>& box, int axis) {
    return box.valid ? box.max[axis] - box.min[axis] : 0;
}

// The pen walking along a text: each glyph is kerned against the one before it, gives its
// rectangle at the pen, and then moves the pen on by its advance.
class Pen {
public:
    Pen(const Font& font, int layout) : font(font), layout(layout) {}

    Vector2i position;

    const Glyph& place(uint8_t code, TBoundingBox<2, int>& rect) {
        const Glyph& glyph = font.getGlyph(code);
        const GlyphVariant& variant = glyph.getVariant(layout);
        if (previous && font.hasKerning())
            position[layout] += variant.getKerning(previous->getGlyphIndex());
        const Vector2i& size = glyph.getSize();
        rect.min = Vector2i(position[0] + variant.offset[0], position[1] + variant.offset[1]);
        rect.max = Vector2i(rect.min[0] + size[0], rect.min[1] + size[1]);
        rect.valid = true;
        current = &glyph;
        return glyph;
    }

    void advance() {
        position[layout] += current->getVariant(layout).advance;
        previous = current;
    }

private:
    const Font& font;
    int layout;
    const Glyph* previous = nullptr;
    const Glyph* current = nullptr;
};

} // namespace

FontManager::FontManager(Graphics::RenderContext* context, const std::string& face)
    : renderContext(context), glyphMaterial(new Graphics::FullMaterial()), faceFile(face) {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        throw "Couldn't initialize FreeType library";
    }
    glyphMaterial->setBlendSource(Graphics::BlendFactor::SOURCE_ALPHA);
    glyphMaterial->setBlendDestination(Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    glyphMaterial->setLit(false);
}

FontManager::~FontManager() {
    if (library)
        FT_Done_FreeType(library);
    fontsByKey.clear();
    fontsById.clear();
    glyphMaterial.reset();
}

int32_t FontManager::loadFont(int32_t& outId, const FontKey& key) {
    theLogger.print(5, "Loading font.").println(5);
    outId = -1;
    auto cached = fontsByKey.find(key);
    if (cached != fontsByKey.end()) {
        outId = cached->second->getId();
    } else {
        try {
            const int32_t id = takeFontId();
            Std::Ref<Font> font(new Font(*this, id, key));
            fontsByKey.emplace(key, font);
            fontsById.emplace(id, font);
            outId = id;
        } catch (...) {
            theLogger.print(2, "Font loading failed!").println(2);
            throw;
        }
    }
    theLogger.print(5, "Font loading succeeded.").println(5);
    return outId;
}

Font& FontManager::getFont(int32_t id) const {
    auto found = fontsById.find(id);
    if (found != fontsById.end())
        return *found->second;
    if (fontsById.empty())
        throw "No font has been loaded";
    return *fontsById.begin()->second;
}

void FontManager::getTextBounds(std::string_view text, const TextStyle& style,
                                TBoundingBox<2, int>& out) const {
    TBoundingBox<2, int> box;
    if (text.empty()) {
        out = box;
        return;
    }
    const Font& font = getFont(style.getFont());
    const int v = style.getVariantIndex();
    const int c = style.getCrossIndex();
    Pen pen(font, v);
    for (char byte : text) {
        TBoundingBox<2, int> rect;
        pen.place(static_cast<uint8_t>(byte), rect);
        box.unite(rect);
        pen.advance();
    }
    if (!style.isTight()) {
        const FontMetrics& metrics = font.getVariant(v);
        box.min[c] = -metrics.ascent;
        box.max[c] = metrics.descent;
        box.validate();
    }
    out = box;
}

size_t FontManager::getFittingLength(std::string_view text, const TextStyle& style,
                                     const Vector2i& maxSize) const {
    if (text.empty())
        return 0;
    const Font& font = getFont(style.getFont());
    const int v = style.getVariantIndex();
    const int c = style.getCrossIndex();
    if (!style.isTight() && maxSize[c] >= 0 && font.getVariant(v).getHeight() > maxSize[c])
        return 0;
    Pen pen(font, v);
    TBoundingBox<2, int> box;
    for (size_t i = 0; i < text.size(); ++i) {
        TBoundingBox<2, int> rect;
        pen.place(static_cast<uint8_t>(text[i]), rect);
        box.unite(rect);
        if (maxSize[v] >= 0 && extent(box, v) > maxSize[v])
            return i;
        if (maxSize[c] >= 0 && extent(box, c) > maxSize[c])
            return i;
        pen.advance();
    }
    return text.size();
}

void FontManager::drawText(std::string_view text, const Vector2i& position, const TextStyle& style,
                           TBoundingBox<2, int>* out) {
    TBoundingBox<2, int> drawn;
    if (text.empty()) {
        if (out)
            *out = drawn;
        return;
    }
    Font& font = getFont(style.getFont());
    const int v = style.getVariantIndex();
    const int c = style.getCrossIndex();
    Pen pen(font, v);
    if (!style.isTight()) {
        pen.position[c] += font.getVariant(v).ascent;
    } else {
        TBoundingBox<2, int> bounds;
        getTextBounds(text, style, bounds);
        pen.position[c] -= bounds.min[c];
    }
    const Glyph& first = static_cast<const Font&>(font).getGlyph(static_cast<uint8_t>(text[0]));
    pen.position[v] -= first.getVariant(v).offset[v];
    pen.position[0] += position[0];
    pen.position[1] += position[1];

    Graphics::RenderContext& context = *renderContext;
    Std::Ref<Graphics::Material> previousMaterial;
    previousMaterial = context.getCurrentMaterial();
    context.useMaterial(glyphMaterial.get());
    const Vector4f& color = style.getColor();
    context.setColor(color[0], color[1], color[2], color[3]);

    for (char byte : text) {
        const uint8_t code = static_cast<uint8_t>(byte);
        TBoundingBox<2, int> rect;
        pen.place(code, rect);
        drawn.unite(rect);
        Glyph& glyph = font.getGlyph(code);
        const Vector2i textureSize = glyph.getTextureSize();
        if (textureSize[0] * textureSize[1] > 0) {
            const Transform placement(Vector3f(static_cast<float>(pen.position[0]),
                                               static_cast<float>(pen.position[1]), 0.0f));
            context.setTexture(0, glyph.getTexture().get());
            context.pushTransform(Graphics::MatrixMode::VIEW, placement);
            glyph.draw(v);
            context.popTransform(Graphics::MatrixMode::VIEW, placement);
        }
        pen.advance();
    }

    context.useMaterial(previousMaterial.get());
    if (out)
        *out = drawn;
}

} // namespace Quor::Fonts
