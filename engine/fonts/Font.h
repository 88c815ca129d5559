// A font: the 256 glyphs of one key, rendered by FreeType from the face file when the font
// is made, with their textures, the kerning between them and the line metrics of both
// layouts. Nothing asks FreeType anything after construction.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontMetrics.h"
#include "engine/fonts/Glyph.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Fonts {

class FontManager;

class Font : public Std::ReferencedObjectImpl {
public:
    static constexpr int GLYPH_COUNT = 256;

    // Renders every glyph. Throws "Couldn't load font" (the text names the file when it is
    // missing), "Couldn't load glyph" or "Couldn't render glyph".
    Font(FontManager& manager, int32_t id, const FontKey& key);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontManager* getManager() const { return manager; }
    int32_t getId() const { return id; }
    const FontKey& getKey() const { return key; }
    bool hasKerning() const { return kerning; }

    // The line metrics of layout 0 (horizontal) or 1 (vertical).
    const FontMetrics& getVariant(int layout) const { return metrics[layout]; }
    FontMetrics& getVariant(int layout) { return metrics[layout]; }

    // A byte of a text is its own code: taking it as uint8_t keeps 128 to 255 apart from
    // negative chars.
    const Glyph& getGlyph(uint8_t code) const { return glyphs[code]; }
    Glyph& getGlyph(uint8_t code) { return glyphs[code]; }

    // Both layouts' ascent and descent as the greatest extent of any glyph image.
    void computeMetrics();

protected:
    ~Font() override;

private:
    void renderGlyphs();

    FontManager* manager;
    int32_t id;
    FontKey key;
    bool kerning = false;
    FontMetrics metrics[Glyph::LAYOUT_COUNT];
    std::vector<Glyph> glyphs;
};

} // namespace Quor::Fonts
