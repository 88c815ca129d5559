#include "engine/fonts/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <set>

#include "engine/fonts/Font.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Files.h"
#include "engine/std/UTF8.h"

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

// Thrown texts must outlive everything that catches them, including the engine that made
// the font: keep each one for the rest of the program.
const char* keepMessage(const std::string& text) {
    static std::set<std::string> messages;
    return messages.insert(text).first->c_str();
}

// The largest face file read: large faces with many scripts take tens of megabytes.
constexpr uint64_t MAX_FACE_FILE_SIZE = uint64_t(64) << 20;

int extent(const TBoundingBox<2, int>& box, int axis) {
    return box.valid ? box.max[axis] - box.min[axis] : 0;
}

// The pen walking along a text: each glyph is kerned against the one before it, gives its
// rectangle at the pen, and then moves the pen on by its advance.
class Pen {
public:
    Pen(Font& font, int layout) : font_(font), layout_(layout) {}

    Vector2i position;

    Glyph& place(uint32_t code, TBoundingBox<2, int>& rect) {
        Glyph& glyph = font_.getGlyph(code);
        // Only horizontal text is kerned.
        if (previous_ && layout_ == 0)
            position[0] += font_.getKerning(*previous_, glyph);
        const GlyphVariant& variant = glyph.getVariant(layout_);
        const Vector2i& size = glyph.getSize();
        rect.min = Vector2i(position[0] + variant.offset[0], position[1] + variant.offset[1]);
        rect.max = Vector2i(rect.min[0] + size[0], rect.min[1] + size[1]);
        rect.valid = true;
        current_ = &glyph;
        return glyph;
    }

    void advance() {
        position[layout_] += current_->getVariant(layout_).advance;
        previous_ = current_;
    }

private:
    Font& font_;
    int layout_;
    const Glyph* previous_ = nullptr;
    const Glyph* current_ = nullptr;
};

// One glyph's quad as the four corners of a strip, each (s, t, x, y, z): bottom left,
// bottom right, top left, top right. Text is drawn in a view that puts pixel centres on
// whole coordinates (the interface desktop's), so the quad's edges lie half a pixel up and
// left of the image's corners, between pixels: were they on pixel centres, the
// rasterizer's tie rule would leave out a glyph's top row (all of a one-row hyphen) and
// draw the empty row below it. The texture coordinates move with the edges, so each pixel
// centre samples its texel's centre.
float* writeQuad(float* out, const Glyph& glyph, const Vector2i& corner, const Vector2i& page) {
    const Vector2i& size = glyph.getSize();
    const Vector2i& texel = glyph.getImageOrigin();
    const float pw = static_cast<float>(page[0]), ph = static_cast<float>(page[1]);
    const float sLeft = static_cast<float>(texel[0]) / pw;
    const float sRight = static_cast<float>(texel[0] + size[0]) / pw;
    const float tTop = static_cast<float>(texel[1]) / ph;
    const float tBottom = static_cast<float>(texel[1] + size[1]) / ph;
    const float x0 = static_cast<float>(corner[0]) - 0.5f;
    const float y0 = static_cast<float>(corner[1]) - 0.5f;
    const float x1 = x0 + static_cast<float>(size[0]);
    const float y1 = y0 + static_cast<float>(size[1]);
    const float vertices[20] = {
        sLeft,  tBottom, x0, y1, 0.0f, //
        sRight, tBottom, x1, y1, 0.0f, //
        sLeft,  tTop,    x0, y0, 0.0f, //
        sRight, tTop,    x1, y0, 0.0f,
    };
    for (float value : vertices)
        *out++ = value;
    return out;
}

// A vertex repeated: the zero-area triangles that join two quads in one strip.
float* repeatVertex(float* out, const float* vertex) {
    for (int i = 0; i < 5; ++i)
        *out++ = vertex[i];
    return out;
}

// The strip of n quads: four corners each, two repeated vertices between two quads, so that
// every quad starts at an even vertex and keeps the winding it has alone.
size_t stripVertices(size_t quads) { return quads == 0 ? 0 : 6 * quads - 2; }

} // namespace

FontManager::FontManager(Graphics::RenderContext* context, const std::string& faceFileName)
    : renderContext_(context), glyphMaterial_(new Graphics::FullMaterial()),
      faceFile_(faceFileName) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        throw "Couldn't initialize FreeType library";
    }
    glyphMaterial_->setBlendSource(Graphics::BlendFactor::SOURCE_ALPHA);
    glyphMaterial_->setBlendDestination(Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    glyphMaterial_->setLit(false);
}

FontManager::~FontManager() {
    // A font that someone still holds asks nothing of the face once it has gone.
    for (auto& entry : fontsById_)
        entry.second->releaseSize();
    fontsByKey_.clear();
    fontsById_.clear();
    textBuffer_.reset();
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
    glyphMaterial_.reset();
}

void FontManager::openFace() {
    if (face_)
        return;
    // Read through the host, which refuses what isn't a file of a font's size, before the
    // library sees it; the bytes outlive the face made over them.
    std::string reason;
    if (!Platform::Host::readWholeFile(faceFile_, MAX_FACE_FILE_SIZE, faceBytes_, reason)) {
        faceBytes_.clear();
        if (errno == ENOENT)
            throw keepMessage("Couldn't load font: the font file \"" + faceFile_ + "\" is missing");
        throw keepMessage("Couldn't load font: the font file \"" + faceFile_ + "\": " + reason);
    }
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(faceBytes_.data()),
                           static_cast<FT_Long>(faceBytes_.size()), 0, &face_) != 0) {
        face_ = nullptr;
        faceBytes_.clear();
        throw "Couldn't load font";
    }
}

int32_t FontManager::loadFont(int32_t& outId, const FontKey& key) {
    theLogger.print(5, "Loading font.").println(5);
    outId = -1;
    auto cached = fontsByKey_.find(key);
    if (cached != fontsByKey_.end()) {
        outId = cached->second->getId();
    } else {
        try {
            openFace();
            const int32_t id = takeFontId();
            Std::Ref<Font> font(new Font(*this, id, key));
            fontsByKey_.emplace(key, font);
            fontsById_.emplace(id, font);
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
    auto found = fontsById_.find(id);
    if (found != fontsById_.end())
        return *found->second;
    if (fontsById_.empty())
        throw "No font has been loaded";
    return *fontsById_.begin()->second;
}

void FontManager::getTextBounds(std::string_view text, const TextStyle& style,
                                TBoundingBox<2, int>& out) const {
    TBoundingBox<2, int> box;
    if (text.empty()) {
        out = box;
        return;
    }
    Font& font = getFont(style.getFont());
    const int v = style.getVariantIndex();
    const int c = style.getCrossIndex();
    Pen pen(font, v);
    for (size_t pos = 0; pos < text.size();) {
        TBoundingBox<2, int> rect;
        pen.place(Std::nextCharacter(text, pos), rect);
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
    Font& font = getFont(style.getFont());
    const int v = style.getVariantIndex();
    const int c = style.getCrossIndex();
    if (!style.isTight() && maxSize[c] >= 0 && font.getVariant(v).getHeight() > maxSize[c])
        return 0;
    Pen pen(font, v);
    TBoundingBox<2, int> box;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        TBoundingBox<2, int> rect;
        pen.place(Std::nextCharacter(text, pos), rect);
        box.unite(rect);
        if (maxSize[v] >= 0 && extent(box, v) > maxSize[v])
            return start;
        if (maxSize[c] >= 0 && extent(box, c) > maxSize[c])
            return start;
        pen.advance();
    }
    return text.size();
}

float* FontManager::lockVertices(size_t count) {
    const size_t bytes = count * VERTEX_BYTES;
    if (!textBuffer_) {
        textBuffer_ = renderContext_->createVertexBuffer(
            static_cast<uint32_t>(std::max<size_t>(bytes, 4096)),
            Graphics::BufferUsage::DYNAMIC_DRAW, Graphics::VertexFormat::T2F_V3F.getOrdinal());
        if (!textBuffer_)
            return nullptr;
    }
    if (textBuffer_->getSize() < bytes) {
        size_t grown = textBuffer_->getSize();
        while (grown < bytes)
            grown *= 2;
        // A buffer that is current is bound again at its new size.
        textBuffer_->setSize(static_cast<uint32_t>(grown));
    }
    return static_cast<float*>(textBuffer_->lock(Graphics::BufferAccess::OVERWRITE));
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
    size_t firstEnd = 0;
    const Glyph& first = font.getGlyph(Std::nextCharacter(text, firstEnd));
    pen.position[v] -= first.getVariant(v).offset[v];
    pen.position[0] += position[0];
    pen.position[1] += position[1];

    // Every glyph placed first, so that the atlas holds them all before its pages are
    // drawn from.
    placed_.clear();
    pages_.clear();
    for (size_t pos = 0; pos < text.size();) {
        TBoundingBox<2, int> rect;
        Glyph& glyph = pen.place(Std::nextCharacter(text, pos), rect);
        drawn.unite(rect);
        if (font.prepareImage(glyph)) {
            placed_.push_back(PlacedGlyph{&glyph, rect.min});
            if (std::find(pages_.begin(), pages_.end(), glyph.getAtlasPage()) == pages_.end())
                pages_.push_back(glyph.getAtlasPage());
        }
        pen.advance();
    }

    Graphics::RenderContext& context = *renderContext_;
    Std::Ref<Graphics::Material> previousMaterial;
    previousMaterial = context.getCurrentMaterial();
    context.useMaterial(glyphMaterial_.get());
    const Vector4f& color = style.getColor();
    context.setColor(color[0], color[1], color[2], color[3]);

    size_t total = 0;
    for (GlyphAtlas::Page* page : pages_) {
        size_t quads = 0;
        for (const PlacedGlyph& p : placed_)
            quads += p.glyph->getAtlasPage() == page;
        total += stripVertices(quads);
    }
    float* vertices = total > 0 ? lockVertices(total) : nullptr;
    if (vertices) {
        // One strip per page, one after the other.
        std::vector<size_t>& counts = pageVertexCounts_;
        counts.clear();
        float* at = vertices;
        for (GlyphAtlas::Page* page : pages_) {
            float* start = at;
            for (const PlacedGlyph& p : placed_) {
                if (p.glyph->getAtlasPage() != page)
                    continue;
                if (at == start) {
                    at = writeQuad(at, *p.glyph, p.corner, page->getSize());
                    continue;
                }
                // The last corner so far and the next quad's first one, repeated.
                at = repeatVertex(at, at - 5);
                float* quad = at + 5;
                float* end = writeQuad(quad, *p.glyph, p.corner, page->getSize());
                repeatVertex(at, quad);
                at = end;
            }
            counts.push_back(static_cast<size_t>(at - start) / 5);
        }
        void* data = vertices;
        textBuffer_->unlock(data);
        uint32_t firstVertex = 0;
        for (size_t i = 0; i < pages_.size(); ++i) {
            context.setTexture(0, pages_[i]->getTexture().get());
            // The context draws from its index buffer when it has one: the strip must not.
            context.setIndexBuffer(nullptr);
            context.setVertexBuffer(textBuffer_.get());
            context.draw(Graphics::DrawMode::TRIANGLE_STRIP, firstVertex,
                         static_cast<uint32_t>(counts[i]));
            firstVertex += static_cast<uint32_t>(counts[i]);
        }
    }

    context.useMaterial(previousMaterial.get());
    if (out)
        *out = drawn;
}

} // namespace Quor::Fonts
