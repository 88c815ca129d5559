// The uploaded form of a texture in the graphics library. It belongs to at most one texture
// at a time; the library form (the OpenGL texture object) implements the uploads.
#pragma once
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

#include <cstdint>
#include <vector>

namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Graphics {

class RenderContext;
class Texture;

class HardwareSurface : public Std::ReferencedObjectImpl {
public:
    using Levels = std::vector<Std::Ref<Image::SoftwareSurface>>;

    HardwareSurface(const HardwareSurface&) = delete;
    HardwareSurface& operator=(const HardwareSurface&) = delete;

    // The number of levels uploaded.
    virtual uint32_t getLevelCount() const = 0;
    // A complete mipmap chain, level by level.
    virtual void setLevels(const Levels& levels) = 0;
    // One image as level 0, with or without built mipmaps.
    virtual void setSurface(Image::SoftwareSurface* surface, bool mipmaps) = 0;
    virtual void updateLevel(uint32_t level, Image::SoftwareSurface* surface) = 0;
    // Wrapping and filtering, once per owner texture.
    virtual void applyParameters() = 0;

    RenderContext& getRenderContext() const { return renderContext_; }
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    void setSize(uint32_t w, uint32_t h) {
        width_ = w;
        height_ = h;
    }
    Texture* getOwner() const { return owner_; }
    // No surface: nothing. Throws Std::BAD_VALUE for a new owner while the surface has one,
    // and for none while it has none.
    static void setOwner(HardwareSurface* surface, Texture* newOwner);

protected:
    explicit HardwareSurface(RenderContext& context) : renderContext_(context) {}
    ~HardwareSurface() override = default;

private:
    RenderContext& renderContext_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    Texture* owner_ = nullptr;
};

} // namespace Quor::Graphics
