// A font: the glyphs of one key from the manager's face at the key's size, their kerning
// and the line metrics of both layouts. Everything is made on first use, so a font that is
// loaded but not yet shown has asked FreeType for nothing but its size: a glyph is laid out
// when a text first holds it, its image goes into the font's atlas when it is first drawn,
// the kerning of a pair is asked for when the pair first meets, and the metrics are made
// from the glyphs of U+0000 to U+00FF at the first look.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontMetrics.h"
#include "engine/fonts/Glyph.h"
#include "engine/fonts/GlyphAtlas.h"
#include "engine/std/ReferencedObject.h"

struct FT_SizeRec_;

namespace Quor::Fonts {

class FontManager;

class Font : public Std::ReferencedObjectImpl {
public:
    // The codes whose glyphs give the line metrics.
    static constexpr uint32_t METRIC_CODES = 256;

    // A size of the manager's face (which the manager has opened). Throws "Couldn't load
    // font" when the face won't take the key's size.
    Font(FontManager& manager, int32_t id, const FontKey& key);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontManager* getManager() const { return manager_; }
    int32_t getId() const { return id_; }
    const FontKey& getKey() const { return key_; }
    bool hasKerning() const { return kerning_; }

    // The line metrics of layout 0 (horizontal) or 1 (vertical).
    const FontMetrics& getVariant(int layout) const;
    FontMetrics& getVariant(int layout);

    // The glyph of a code point; one the face lacks is the face's missing glyph. A glyph
    // that FreeType can't load is blank (logged once, at level 2).
    const Glyph& getGlyph(uint32_t code) const { return glyphOf(code); }
    Glyph& getGlyph(uint32_t code) { return glyphOf(code); }
    // How many glyphs have been laid out so far.
    size_t getGlyphCount() const { return glyphCount_; }

    // The pen's adjustment before glyph when previous precedes it in a horizontal text; 0
    // without kerning in the face. Kept on the glyph's horizontal variant once known.
    int32_t getKerning(const Glyph& previous, Glyph& glyph);

    // Puts the glyph's image into the atlas the first time; whether it has one there.
    bool prepareImage(Glyph& glyph);
    GlyphAtlas& getAtlas() { return atlas_; }

    // Both layouts' ascent and descent as the greatest extent of the glyph images of the
    // metric codes.
    void computeMetrics();

    // The manager's face goes: nothing is asked of FreeType after this.
    void releaseSize();

protected:
    ~Font() override;

private:
    Glyph& glyphOf(uint32_t code) const;
    void makeMetrics() const;
    Glyph makeGlyph(uint32_t code) const;
    // Makes the font's size the face's own for the next FreeType call.
    bool activate() const;

    FontManager* manager_;
    int32_t id_;
    FontKey key_;
    bool kerning_ = false;
    FT_SizeRec_* size_ = nullptr;
    mutable bool metricsMade_ = false;
    mutable FontMetrics metrics_[Glyph::LAYOUT_COUNT];
    mutable std::vector<std::unique_ptr<Glyph>> metricGlyphs_;
    mutable std::unordered_map<uint32_t, std::unique_ptr<Glyph>> otherGlyphs_;
    mutable size_t glyphCount_ = 0;
    GlyphAtlas atlas_;
    // Glyphs of one glyph index (the missing glyph of many codes) share one image.
    struct Image {
        GlyphAtlas::Page* page;
        Vector2i origin;
        Vector2i size;
    };
    std::unordered_map<uint32_t, Image> imagesByIndex_;
};

} // namespace Quor::Fonts
