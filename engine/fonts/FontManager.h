// The fonts of one render context: it owns the FreeType library, the one face every font is
// made from, the glyph material and the font cache, and it lays text out. Every text is
// one line of UTF-8 placed glyph by glyph, a code point each; measuring, fitting and
// drawing share that one rule, so a text measured by one of them lines up with the same
// text drawn by another. A text is drawn in one batch per atlas page of its font (one,
// nearly always): a strip of its glyphs' quads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/fonts/FontFile.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/GlyphAtlas.h"
#include "engine/fonts/TextStyle.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Quor::Graphics {
class FullMaterial;
class RenderContext;
class VertexBuffer;
} // namespace Quor::Graphics

namespace Quor::Fonts {

class Font;
class Glyph;

class FontManager : public Std::ReferencedObjectImpl {
public:
    // Four T2F_V3F vertices: the corners of a glyph's quad.
    static constexpr uint32_t VERTEX_BYTES = 20;

    // Throws "Couldn't initialize FreeType library". Every font is made from faceFile,
    // which is opened when the first font is loaded.
    explicit FontManager(Graphics::RenderContext* context,
                         const std::string& faceFile = resolveFontFile(FONT_FILE));
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The id of the key's font, made on first use; stored in outId and returned. A font
    // that can't be made is logged and its error passes on ("Couldn't load font", naming
    // a missing face file); nothing is stored then.
    int32_t loadFont(int32_t& outId, const FontKey& key);
    // The font with the id; an id that no font has (-1 included) gives the font with the
    // smallest id. Throws "No font has been loaded" while the manager holds none.
    Font& getFont(int32_t id) const;

    // The text's box relative to the pen's start on the baseline; invalid for an empty
    // text. Across the line it is the font's line unless the style is tight.
    void getTextBounds(std::string_view text, const TextStyle& style,
                       TBoundingBox<2, int>& out) const;
    // How many leading bytes, whole characters, fit into maxSize (width, height; a negative
    // component is no limit along that axis).
    size_t getFittingLength(std::string_view text, const TextStyle& style,
                            const Vector2i& maxSize) const;
    // Draws the text with the top of its line (of its glyphs when tight) at position
    // across the line and its first glyph's image at position along it. The optional box
    // receives the union of the glyph rectangles as drawn. The colour stays set.
    void drawText(std::string_view text, const Vector2i& position, const TextStyle& style,
                  TBoundingBox<2, int>* out = nullptr);

    Graphics::RenderContext* getRenderContext() const { return renderContext_; }
    Graphics::FullMaterial* getGlyphMaterial() const { return glyphMaterial_.get(); }
    FT_LibraryRec_* getLibrary() const { return library_; }
    // The face, once a font has been loaded.
    FT_FaceRec_* getFace() const { return face_; }
    const std::string& getFaceFile() const { return faceFile_; }
    size_t getFontCount() const { return fontsById_.size(); }
    // The buffer the last text was drawn from (none before the first).
    Graphics::VertexBuffer* getTextBuffer() const { return textBuffer_.get(); }

protected:
    ~FontManager() override;

private:
    // Opens the face file unless it is open; throws as loadFont says.
    void openFace();
    // Room for the vertices in the text buffer, made or grown as needed; null without a
    // buffer.
    float* lockVertices(size_t count);

    Graphics::RenderContext* renderContext_;
    Std::Ref<Graphics::FullMaterial> glyphMaterial_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::string faceBytes_; // the face file, which the face reads from memory
    std::string faceFile_;
    std::map<FontKey, Std::Ref<Font>> fontsByKey_;
    std::map<int32_t, Std::Ref<Font>> fontsById_;
    std::unique_ptr<Graphics::VertexBuffer> textBuffer_;

    // What drawText gathers of a text, kept so that drawing allocates nothing once warm.
    struct PlacedGlyph {
        const Glyph* glyph;
        Vector2i corner; // the image's top-left corner on the target
    };
    std::vector<PlacedGlyph> placed_;
    std::vector<GlyphAtlas::Page*> pages_;
    std::vector<size_t> pageVertexCounts_;
};

} // namespace Quor::Fonts
