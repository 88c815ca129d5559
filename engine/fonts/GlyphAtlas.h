// The glyph images of one font as regions of a few textures (pages) of 8-bit grey with
// 8-bit alpha, so that a text draws from one texture in one batch. A page starts small and
// doubles as glyphs arrive, up to MAX_SIDE on a side; past that another page opens. Every
// region keeps a gap of one background texel to its right and below it, which is what a
// glyph's own texture held there, so filtering at a glyph's edge reads the same.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

namespace Quor::Graphics {
class Texture;
}
namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Fonts {

class GlyphAtlas {
public:
    static constexpr uint32_t FIRST_SIDE = 64;
    static constexpr uint32_t MAX_SIDE = 1024;

    class Page {
    public:
        explicit Page(uint8_t background);
        ~Page();
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;

        // The texture of the image as it stands: a new one once the image has changed, so a
        // texture is uploaded whole and never changes after.
        const Std::Ref<Graphics::Texture>& getTexture();
        // The texture last handed out (none before the first).
        const Std::Ref<Graphics::Texture>& getCurrentTexture() const { return texture_; }
        Vector2i getSize() const;
        // The grey and alpha bytes of the texel at (x, y); a write there must follow changed.
        uint8_t* texel(int x, int y);
        void changed() { changed_ = true; }

    private:
        friend class GlyphAtlas;
        struct Shelf {
            int y, height, x;
        };
        bool place(int width, int height, Vector2i& origin);
        bool grow();

        uint8_t background_;
        Std::Ref<Image::SoftwareSurface> image_;
        Std::Ref<Graphics::Texture> texture_;
        bool changed_ = true;
        std::vector<Shelf> shelves_;
    };

    // background: the grey of every texel outside the images, whose alpha is 0.
    explicit GlyphAtlas(uint8_t background);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A region of width x height background texels for a new image: its page and top-left
    // texel. False for an image that even an empty page of the largest size can't hold.
    bool allocate(int width, int height, Page*& page, Vector2i& origin);

    size_t getPageCount() const { return pages_.size(); }
    Page& getPage(size_t index) { return *pages_[index]; }

private:
    uint8_t background_;
    std::vector<std::unique_ptr<Page>> pages_;
};

} // namespace Quor::Fonts
