// A texture's OpenGL texture object. Uploads check the image's size and take the OpenGL
// formats from its pixel format; mipmaps are built by GLU, or, for a detail texture of RGB
// pixels, faded towards white level by level. The texture object is given back when the
// surface goes, with or without a current context.
#pragma once
#include "engine/graphics/HardwareSurface.h"

#include <GL/gl.h>

namespace Quor::Graphics::OpenGL {

class HardwareSurface_OpenGL : public HardwareSurface {
public:
    // Makes the texture object; the context must be current.
    explicit HardwareSurface_OpenGL(RenderContext& context);

    uint32_t getLevelCount() const override { return levelCount_; }
    void setLevels(const Levels& levels) override;
    void setSurface(Image::SoftwareSurface* surface, bool mipmaps) override;
    void updateLevel(uint32_t level, Image::SoftwareSurface* surface) override;
    void applyParameters() override;

    // The upload step of setSurface.
    void updateLevelInternal(uint32_t level, Image::SoftwareSurface* surface, bool mipmaps);

    GLuint getName() const { return name_; }

    // floor(log2(max(width, height))) + 1, with log2 of 0 and 1 counting as 0.
    static uint32_t mipmapLevelCount(uint32_t width, uint32_t height);
    static bool isPowerOfTwo(uint32_t value) { return (value & (value - 1)) == 0; }
    // A byte of a detail level faded towards white: trunc(255 - (255 - b) x f).
    static uint8_t fadeToWhite(uint8_t value, float factor);

protected:
    ~HardwareSurface_OpenGL() override;

private:
    void uploadLevel(uint32_t level, Image::SoftwareSurface& surface);
    void uploadDetailChain(Image::SoftwareSurface& surface);

    uint32_t levelCount_ = 0;
    GLuint name_ = 0;
};

} // namespace Quor::Graphics::OpenGL
