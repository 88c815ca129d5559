#include "engine/fonts/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

#include "engine/fonts/FontFile.h"
#include "engine/fonts/FontManager.h"
#include "engine/fonts/GlyphImage.h"
#include "engine/graphics/Texture.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/platform/host/Files.h"

namespace Quor::Fonts {

namespace {

// Thrown texts must outlive everything that catches them, including the engine that made
// the font: keep each one for the rest of the program.
const char* keepMessage(const std::string& text) {
    static std::set<std::string> messages;
    return messages.insert(text).first->c_str();
}

// The largest face file read: large faces with many scripts take tens of megabytes.
constexpr uint64_t MAX_FACE_FILE_SIZE = uint64_t(64) << 20;

int32_t toPixels(FT_Pos value) { return static_cast<int32_t>(value / 64); }

// Closes the face on every way out of the constructor.
struct FaceHolder {
    FT_Face face = nullptr;
    ~FaceHolder() {
        if (face)
            FT_Done_Face(face);
    }
};

} // namespace

Font::Font(FontManager& owner, int32_t fontId, const FontKey& fontKey)
    : manager(&owner), id(fontId), key(fontKey) {
    glyphs.reserve(GLYPH_COUNT);
    for (int c = 0; c < GLYPH_COUNT; ++c)
        glyphs.emplace_back(*owner.getRenderContext());
    renderGlyphs();
    computeMetrics();
}

Font::~Font() = default;

void Font::renderGlyphs() {
    const std::string& path = manager->getFaceFile();
    // Read through the host, which refuses what isn't a file of a font's size, before the
    // library sees it; the bytes outlive the face made over them.
    std::string bytes;
    std::string reason;
    if (!Platform::Host::readWholeFile(path, MAX_FACE_FILE_SIZE, bytes, reason)) {
        if (errno == ENOENT)
            throw keepMessage("Couldn't load font: the font file \"" + path + "\" is missing");
        throw keepMessage("Couldn't load font: the font file \"" + path + "\": " + reason);
    }
    FaceHolder holder;
    if (FT_New_Memory_Face(manager->getLibrary(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &holder.face) != 0) {
        holder.face = nullptr;
        throw "Couldn't load font";
    }
    FT_Face face = holder.face;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(key.size) * 64, 72, 72) != 0)
        throw "Couldn't load font";

    const int r = static_cast<int>(key.outline);
    for (int c = 0; c < GLYPH_COUNT; ++c) {
        Glyph& glyph = glyphs[c];
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        glyph.setGlyphIndex(index);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            throw "Couldn't load glyph";
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            throw "Couldn't render glyph";

        const FT_Bitmap& rendered = face->glyph->bitmap;
        GlyphBitmap bitmap;
        bitmap.width = static_cast<int>(rendered.width);
        bitmap.rows = static_cast<int>(rendered.rows);
        bitmap.pitch = rendered.pitch;
        bitmap.buffer = rendered.buffer;
        // A bitmap strike may come as one bit a pixel; no other layout is coverage.
        bitmap.mono = rendered.pixel_mode == FT_PIXEL_MODE_MONO;
        if (bitmap.width > 0 && bitmap.rows > 0 && !bitmap.mono &&
            rendered.pixel_mode != FT_PIXEL_MODE_GRAY)
            throw "Couldn't render glyph";

        const FT_Glyph_Metrics& m = face->glyph->metrics;
        glyph.setSize(bitmap.width + 2 * r, bitmap.rows + 2 * r);
        GlyphVariant& horizontal = glyph.getVariant(0);
        horizontal.offset = Vector2i(toPixels(m.horiBearingX) - r, -toPixels(m.horiBearingY) - r);
        horizontal.advance = toPixels(m.horiAdvance);
        GlyphVariant& vertical = glyph.getVariant(1);
        vertical.offset = Vector2i(toPixels(m.vertBearingX) - r, -toPixels(m.vertBearingY) - r);
        vertical.advance = toPixels(m.vertAdvance);

        const Vector2i& size = glyph.getSize();
        if (size[0] * size[1] > 0)
            glyph.setTexture(Std::Ref<Graphics::Texture>(
                new Graphics::Texture(Graphics::Texture::KEEP_LEVELS, makeGlyphImage(bitmap, r))));
    }

    kerning = FT_HAS_KERNING(face);
    if (kerning) {
        // Stored on the second glyph of a pair, keyed by the first one's index.
        for (int c1 = 0; c1 < GLYPH_COUNT; ++c1) {
            GlyphVariant& variant = glyphs[c1].getVariant(0);
            for (int c2 = 0; c2 < GLYPH_COUNT; ++c2) {
                FT_Vector amount;
                if (FT_Get_Kerning(face, glyphs[c2].getGlyphIndex(), glyphs[c1].getGlyphIndex(),
                                   FT_KERNING_DEFAULT, &amount) != 0)
                    continue;
                const int32_t k = toPixels(amount.x);
                if (k != 0)
                    variant.setKerning(glyphs[c2].getGlyphIndex(), k);
            }
        }
    }
}

void Font::computeMetrics() {
    for (FontMetrics& m : metrics)
        m = FontMetrics();
    for (const Glyph& glyph : glyphs) {
        for (int layout = 0; layout < Glyph::LAYOUT_COUNT; ++layout) {
            // Across the line: y for horizontal text, x for vertical text.
            const int axis = 1 - layout;
            const int lo = glyph.getVariant(layout).offset[axis];
            const int hi = lo + glyph.getSize()[axis];
            metrics[layout].ascent = std::max(metrics[layout].ascent, -lo);
            metrics[layout].descent = std::max(metrics[layout].descent, hi);
        }
    }
}

} // namespace Quor::Fonts
