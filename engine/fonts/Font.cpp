/*
 * Lays out, kerns and rasterizes glyphs through FreeType on demand and keeps each result. The face
 * belongs to the manager and has one active size and one glyph slot, so code here activates its
 * own size before loading, and uses the slot's bitmap before the next load replaces it. Layout
 * renders a glyph just to learn its dimensions; the pixels are rendered again when the glyph is
 * first drawn and then copied into the atlas.
 */
#include "engine/fonts/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>

#include "engine/fonts/FontManager.h"
#include "engine/fonts/GlyphImage.h"
#include "engine/io/Logger.h"

namespace Quor::Fonts {

namespace {

// FreeType positions count 64 units to the pixel, and the division drops the fraction toward zero:
// 100 gives 1 and -100 gives -1.
int32_t toPixels(FT_Pos value) { return static_cast<int32_t>(value / 64); }

// The slot's rendered bitmap; false for a layout that is no coverage.
bool renderedBitmap(const FT_GlyphSlot slot, GlyphBitmap& bitmap) {
    const FT_Bitmap& rendered = slot->bitmap;
    bitmap.width = static_cast<int>(rendered.width);
    bitmap.rows = static_cast<int>(rendered.rows);
    bitmap.pitch = rendered.pitch;
    bitmap.buffer = rendered.buffer;
    // A bitmap strike may come as one bit a pixel; no other layout is coverage.
    bitmap.mono = rendered.pixel_mode == FT_PIXEL_MODE_MONO;
    // An empty bitmap, such as a space has, passes whatever its pixel mode. The buffer still
    // belongs to the slot.
    return bitmap.width <= 0 || bitmap.rows <= 0 || bitmap.mono ||
           rendered.pixel_mode == FT_PIXEL_MODE_GRAY;
}

void logGlyphFailure(const char* what, uint32_t code) {
    theLogger.print(2, what).print(2, " for the code ").print(2, code).println(2);
}

} // namespace

Font::Font(FontManager& owner, int32_t fontId, const FontKey& fontKey)
    : manager_(&owner), id_(fontId), key_(fontKey), metricGlyphs_(METRIC_CODES),
      // Outside the images: white without an outline, black with one; transparent.
      atlas_(fontKey.outline > 0 ? 0 : 255) {
    FT_Face face = owner.getFace();
    if (!face || FT_New_Size(face, &size_) != 0) {
        size_ = nullptr;
        throw "Couldn't load font";
    }
    // FT_Set_Char_Size changes the face's active size, so this font's size must be active first.
    // At 72 dots per inch a point is a pixel: size 12 is passed as 768, and the zero width means
    // the same as the height.
    if (!activate() ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(key_.size) * 64, 72, 72) != 0) {
        // The destructor doesn't run when the constructor throws, so the size is freed here.
        FT_Done_Size(size_);
        size_ = nullptr;
        throw "Couldn't load font";
    }
    kerning_ = FT_HAS_KERNING(face);
}

Font::~Font() { releaseSize(); }

void Font::releaseSize() {
    if (size_)
        FT_Done_Size(size_);
    // The manager may release the size before the font is destroyed; the null keeps the destructor
    // from freeing it twice.
    size_ = nullptr;
}

bool Font::activate() const { return size_ && FT_Activate_Size(size_) == 0; }

const FontMetrics& Font::getVariant(int layout) const {
    if (!metricsMade_)
        makeMetrics();
    // The index isn't checked: layout must be 0 or 1.
    return metrics_[layout];
}

FontMetrics& Font::getVariant(int layout) {
    if (!metricsMade_)
        makeMetrics();
    return metrics_[layout];
}

Glyph& Font::glyphOf(uint32_t code) const {
    std::unique_ptr<Glyph>* slot = nullptr;
    if (code < METRIC_CODES) {
        slot = &metricGlyphs_[code];
    } else {
        slot = &otherGlyphs_[code];
    }
    // Each glyph has its own heap allocation, so references and the pointers that callers keep to
    // earlier glyphs stay valid while more are added. Blank glyphs from failed loads are kept too,
    // so a failure isn't retried.
    if (!*slot) {
        *slot = std::make_unique<Glyph>(makeGlyph(code));
        ++glyphCount_;
    }
    return **slot;
}

Glyph Font::makeGlyph(uint32_t code) const {
    Glyph glyph;
    FT_Face face = manager_->getFace();
    if (!face || !activate()) {
        logGlyphFailure("Couldn't load glyph", code);
        return glyph;
    }
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    glyph.setGlyphIndex(index);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        logGlyphFailure("Couldn't load glyph", code);
        return glyph;
    }
    const FT_Glyph_Metrics m = face->glyph->metrics;
    GlyphBitmap bitmap;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        !renderedBitmap(face->glyph, bitmap)) {
        logGlyphFailure("Couldn't render glyph", code);
        // The metrics are still used below, so a glyph that can't be rendered keeps its advance
        // and the text its spacing.
        bitmap = GlyphBitmap();
    }
    const int r = static_cast<int>(key_.outline);
    // The rim adds r pixels on every side: a 10 x 12 bitmap with outline 2 becomes 14 x 16. The
    // offsets move back by r to keep the glyph in place, and the advance stays unchanged.
    glyph.setSize(bitmap.width + 2 * r, bitmap.rows + 2 * r);
    GlyphVariant& horizontal = glyph.getVariant(0);
    // FreeType measures the bearing upward from the baseline while y grows downward here: a
    // bearing of 640 units is 10 pixels, giving an offset of -10, or -12 with outline 2.
    horizontal.offset = Vector2i(toPixels(m.horiBearingX) - r, -toPixels(m.horiBearingY) - r);
    horizontal.advance = toPixels(m.horiAdvance);
    GlyphVariant& vertical = glyph.getVariant(1);
    vertical.offset = Vector2i(toPixels(m.vertBearingX) - r, -toPixels(m.vertBearingY) - r);
    vertical.advance = toPixels(m.vertAdvance);
    return glyph;
}

int32_t Font::getKerning(const Glyph& previous, Glyph& glyph) {
    if (!kerning_)
        return 0;
    GlyphVariant& variant = glyph.getVariant(0);
    int32_t amount = 0;
    if (variant.findKerning(previous.getGlyphIndex(), amount))
        return amount;
    FT_Face face = manager_->getFace();
    FT_Vector v;
    if (face && activate() &&
        FT_Get_Kerning(face, previous.getGlyphIndex(), glyph.getGlyphIndex(), FT_KERNING_DEFAULT,
                       &v) == 0)
        amount = toPixels(v.x);
    // A zero is stored as well, even after a failed query, so each pair is asked for once.
    variant.setKerning(previous.getGlyphIndex(), amount);
    return amount;
}

bool Font::prepareImage(Glyph& glyph) {
    if (glyph.isImageMade())
        return glyph.getAtlasPage() != nullptr;
    // Set before any work, so that a failure is remembered too: later calls find no atlas page and
    // return false at once.
    glyph.setImageMade();
    const Vector2i& size = glyph.getSize();
    if (size[0] <= 0 || size[1] <= 0)
        return false;
    auto shared = imagesByIndex_.find(glyph.getGlyphIndex());
    // The sizes must match because the image was written for the stored size, and drawing takes
    // the texture rectangle from the glyph's own.
    if (shared != imagesByIndex_.end() && shared->second.size == size) {
        glyph.setImage(shared->second.page, shared->second.origin);
        return true;
    }
    FT_Face face = manager_->getFace();
    GlyphBitmap bitmap;
    // Other glyphs may have used the slot since the layout, so the bitmap has to be rendered anew.
    if (!face || !activate() || FT_Load_Glyph(face, glyph.getGlyphIndex(), FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        !renderedBitmap(face->glyph, bitmap))
        return false;
    GlyphAtlas::Page* page = nullptr;
    Vector2i origin;
    if (!atlas_.allocate(size[0], size[1], page, origin)) {
        theLogger.print(2, "A glyph of ")
            .print(2, size[0])
            .print(2, " x ")
            .print(2, size[1])
            .print(2, " is larger than a font atlas page and isn't drawn")
            .println(2);
        return false;
    }
    writeGlyphImage(bitmap, static_cast<int>(key_.outline), page->texel(origin[0], origin[1]),
                    static_cast<size_t>(page->getSize()[0]), size[0], size[1]);
    page->changed();
    glyph.setImage(page, origin);
    imagesByIndex_[glyph.getGlyphIndex()] = Image{page, origin, size};
    return true;
}

void Font::computeMetrics() { makeMetrics(); }

void Font::makeMetrics() const {
    metricsMade_ = true;
    // The loop below can only raise the values, so a recomputation has to start from fresh ones.
    for (FontMetrics& m : metrics_)
        m = FontMetrics();
    for (uint32_t code = 0; code < METRIC_CODES; ++code) {
        const Glyph& glyph = glyphOf(code);
        for (int layout = 0; layout < Glyph::LAYOUT_COUNT; ++layout) {
            // Across the line: y for horizontal text, x for vertical text.
            const int axis = 1 - layout;
            // A glyph with offset -9 and size 12 across the line spans -9 to 3, which asks for an
            // ascent of 9 and a descent of 3.
            const int lo = glyph.getVariant(layout).offset[axis];
            const int hi = lo + glyph.getSize()[axis];
            metrics_[layout].ascent = std::max(metrics_[layout].ascent, -lo);
            metrics_[layout].descent = std::max(metrics_[layout].descent, hi);
        }
    }
}

} // namespace Quor::Fonts
