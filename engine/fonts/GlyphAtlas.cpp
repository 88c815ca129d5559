/*
 * Packs glyph images into pages by shelves, rows of fixed height that fill from left to right and
 * are never given back. allocate tries the shelves of each page first, then grows the last page,
 * and opens another only when that one is at its largest. A region keeps its texel coordinates
 * when its page grows, but the page's size and texture change, so neither should be held across an
 * allocation.
 */
#include "engine/fonts/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Texture.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"

namespace Quor::Fonts {

namespace {

Std::Ref<Image::SoftwareSurface> blankImage(uint32_t width, uint32_t height, uint8_t background) {
    Std::Ref<Image::SoftwareSurface> image(
        new Image::SoftwareSurface(width, height, Image::FORMAT_GREY8_ALPHA8));
    uint8_t* pixels = image->getData();
    for (size_t k = 0; k < size_t(width) * height; ++k) {
        pixels[2 * k] = background;
        pixels[2 * k + 1] = 0;
    }
    return image;
}

} // namespace

GlyphAtlas::Page::Page(uint8_t background)
    : background_(background), image_(blankImage(FIRST_SIDE, FIRST_SIDE, background)) {}

GlyphAtlas::Page::~Page() = default;

const Std::Ref<Graphics::Texture>& GlyphAtlas::Page::getTexture() {
    // Reserving a region without growing leaves changed_ alone, since the region is still plain
    // background; whoever writes the image through texel has to set it.
    if (changed_ || !texture_) {
        texture_ = Std::Ref<Graphics::Texture>(
            new Graphics::Texture(Graphics::Texture::KEEP_LEVELS, image_));
        // Glyphs are drawn texel for pixel: no smaller levels.
        texture_->setMipmaps(false);
        changed_ = false;
    }
    return texture_;
}

Vector2i GlyphAtlas::Page::getSize() const {
    return Vector2i(static_cast<int>(image_->getWidth()), static_cast<int>(image_->getHeight()));
}

uint8_t* GlyphAtlas::Page::texel(int x, int y) {
    return image_->getData() + 2 * (static_cast<size_t>(y) * image_->getWidth() + x);
}

bool GlyphAtlas::Page::place(int width, int height, Vector2i& origin) {
    const Vector2i size = getSize();
    // The lowest shelf with room that is high enough, else a new shelf below the others.
    Shelf* best = nullptr;
    // The lowest fitting shelf wastes the least height: with shelves of 12 and 20, a region 11
    // high goes to the one of 12. Among equals the earliest wins.
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && shelf.x + width <= size[0] &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + height > size[1] || width > size[0])
            return false;
        shelves_.push_back(Shelf{top, height, 0});
        best = &shelves_.back();
    }
    origin = Vector2i(best->x, best->y);
    best->x += width;
    return true;
}

bool GlyphAtlas::Page::grow() {
    const Vector2i size = getSize();
    uint32_t width = static_cast<uint32_t>(size[0]), height = static_cast<uint32_t>(size[1]);
    // The shorter side doubles first, width on a tie: 64x64, 128x64, 128x128 and so on. More width
    // also gives the existing shelves room at their right end.
    if (width <= height && width < MAX_SIDE)
        width *= 2;
    else if (height < MAX_SIDE)
        height *= 2;
    else
        return false;
    Std::Ref<Image::SoftwareSurface> larger = blankImage(width, height, background_);
    // Row by row, because the rows of the wider image lie further apart; the copy starts at the
    // top left, so origins already handed out stay valid.
    for (int y = 0; y < size[1]; ++y)
        std::memcpy(larger->getData() + 2 * size_t(y) * width, texel(0, y), 2 * size_t(size[0]));
    image_ = larger;
    changed_ = true;
    return true;
}

GlyphAtlas::GlyphAtlas(uint8_t background) : background_(background) {}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::allocate(int width, int height, Page*& page, Vector2i& origin) {
    // The gap to the right and below.
    const int w = width + 1, h = height + 1;
    // The gap counts towards the limit, so the largest image is 1023 texels on a side.
    if (width <= 0 || height <= 0 || w > int(MAX_SIDE) || h > int(MAX_SIDE))
        return false;
    for (auto& candidate : pages_)
        if (candidate->place(w, h, origin)) {
            page = candidate.get();
            return true;
        }
    if (pages_.empty())
        pages_.push_back(std::make_unique<Page>(background_));
    // The last page grows; one at its largest makes way for a new page, which at its largest
    // holds any region that passed the check above.
    Page* last = pages_.back().get();
    while (!last->place(w, h, origin)) {
        if (last->grow())
            continue;
        // An empty page that can neither hold the region nor grow would be followed by others just
        // like it, without end.
        if (last->shelves_.empty())
            return false;
        pages_.push_back(std::make_unique<Page>(background_));
        last = pages_.back().get();
    }
    page = last;
    return true;
}

} // namespace Quor::Fonts
