/*
 * Turns software images into the levels of one OpenGL texture object, either through glTexImage2D
 * or through a GLU mipmap build. Nothing here binds the texture: uploads and parameters go to
 * whatever is bound to GL_TEXTURE_2D, so the render context binds this object's name before it
 * calls in. Rejected images raise Std::BAD_VALUE. The level count kept here decides which filters
 * are set.
 */
#include "engine/graphics/opengl/HardwareSurface_OpenGL.h"

#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorCode.h"

#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

namespace Quor::Graphics::OpenGL {

namespace {

// How one pixel format is handed to OpenGL: format and type describe the bytes in memory,
// internalFormat the storage asked of glTexImage2D, and components the channel count that
// gluBuild2DMipmaps takes in its place.
struct UploadFormat {
    GLenum format;
    GLenum type;
    GLint internalFormat;
    GLint components;
};

// The OpenGL form of an engine pixel format; the integer 3 for one that has none.
UploadFormat uploadFormatOf(uint32_t code) {
    switch (code) {
    case Image::FORMAT_R8G8B8:
        return {GL_RGB, GL_UNSIGNED_BYTE, GL_RGB8, 3};
    case Image::FORMAT_R8G8B8A8:
        return {GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA8, 4};
    // One little-endian 16-bit pixel: blue in bits 0-4, green 5-9, red 10-14, alpha 15.
    case Image::FORMAT_R5G5B5A1:
        return {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_RGB5_A1, 4};
    case Image::FORMAT_GREY8_ALPHA8:
        return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, GL_LUMINANCE8_ALPHA8, 2};
    default:
        throw Std::BAD_VALUE;
    }
}

// The length of a side after the given number of halvings, stopping at 1: 64 halved 3 times is 8,
// and 4 halved 5 times is 1.
uint32_t halved(uint32_t value, uint32_t times) {
    for (uint32_t i = 0; i < times && value > 1; ++i)
        value /= 2;
    return value;
}

void halve(uint32_t& w, uint32_t& h) {
    if (w > 1)
        w /= 2;
    if (h > 1)
        h /= 2;
}

} // namespace

HardwareSurface_OpenGL::HardwareSurface_OpenGL(RenderContext& context) : HardwareSurface(context) {
    glGenTextures(1, &name_);
}

HardwareSurface_OpenGL::~HardwareSurface_OpenGL() {
    // Without a current context the library ignores this.
    if (name_ != 0)
        glDeleteTextures(1, &name_);
}

uint32_t HardwareSurface_OpenGL::mipmapLevelCount(uint32_t width, uint32_t height) {
    uint32_t largest = width > height ? width : height;
    uint32_t log2 = 0;
    // Counts the shifts until 1 is left: 256 x 64 takes 8 from the larger side, giving 9 levels,
    // the last being 1 x 1.
    while (largest > 1) {
        largest >>= 1;
        ++log2;
    }
    return log2 + 1;
}

uint8_t HardwareSurface_OpenGL::fadeToWhite(uint8_t value, float factor) {
    // The result is cut off, not rounded: 100 at 2/3 is 151.67 and becomes 151. Black at 2/3
    // becomes 84 and not 85, because the float nearest to 2/3 lies slightly above it.
    const double faded = 255.0 - (255.0 - static_cast<double>(value)) * static_cast<double>(factor);
    return static_cast<uint8_t>(std::trunc(faded));
}

void HardwareSurface_OpenGL::setSurface(Image::SoftwareSurface* surface, bool mipmaps) {
    if (!surface || !isPowerOfTwo(surface->getWidth()) || !isPowerOfTwo(surface->getHeight()))
        throw Std::BAD_VALUE;
    setSize(surface->getWidth(), surface->getHeight());
    const uint32_t before = levelCount_;
    levelCount_ = mipmaps ? mipmapLevelCount(surface->getWidth(), surface->getHeight()) : 1;
    // The context sets filtering at the first bind, before the level count is known, which
    // gives mipmapped minification; a single level under it would leave the texture
    // incomplete (drawn untextured), so its filtering is set again.
    if (levelCount_ == 1 && before != 1)
        Texture::setParametersPending(getOwner(), true);
    // Has to follow the new level count, which picks the filters. It does nothing unless
    // parameters are pending.
    applyParameters();
    updateLevelInternal(0, surface, mipmaps);
}

void HardwareSurface_OpenGL::updateLevelInternal(uint32_t level, Image::SoftwareSurface* surface,
                                                 bool mipmaps) {
    RenderContext& context = getRenderContext();
    context.checkError("Entering HardwareSurface_OpenGL::updateLevelInternal()");
    // A mipmap build fills the whole chain from level 0, so a request to start at another level is
    // refused.
    if (mipmaps && level != 0)
        throw Std::BAD_VALUE;
    if (!surface)
        throw Std::BAD_VALUE;
    const UploadFormat f = uploadFormatOf(surface->getFormat());
    const GLsizei width = static_cast<GLsizei>(surface->getWidth());
    const GLsizei height = static_cast<GLsizei>(surface->getHeight());
    if (!mipmaps) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), f.internalFormat, width, height, 0,
                     f.format, f.type, surface->getData());
        context.checkError("Exiting HardwareSurface_OpenGL::updateLevelInternal()");
        return;
    }
    Texture* owner = getOwner();
    // The fading chain works on three bytes a pixel, so a detail texture in another format gets
    // ordinary GLU mipmaps.
    if (owner && owner->isDetail() && f.internalFormat == GL_RGB8) {
        uploadDetailChain(*surface);
        return;
    }
    gluBuild2DMipmaps(GL_TEXTURE_2D, f.components, width, height, f.format, f.type,
                      surface->getData());
    context.checkError("Exiting HardwareSurface_OpenGL::updateLevelInternal()");
}

// Level 0 as it is, levels 1 and 2 faded to 2/3 and 1/3 of their contrast to white, every
// further level white: the detail fades out with distance.
void HardwareSurface_OpenGL::uploadDetailChain(Image::SoftwareSurface& surface) {
    RenderContext& context = getRenderContext();
    const uint32_t width = surface.getWidth();
    const uint32_t height = surface.getHeight();
    const uint32_t n = mipmapLevelCount(width, height);
    if (n < 1)
        return;
    const uint8_t* pixels = surface.getData();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    context.checkError("HardwareSurface_OpenGL::updateLevelInternal(): glTexImage2D()[1]");
    uint32_t w = width, h = height;
    halve(w, h);

    const size_t bytes = static_cast<size_t>(width) * height * 3;
    std::vector<uint8_t> faded(bytes);
    std::vector<uint8_t> scaled;
    const float factors[2] = {2.0f / 3.0f, 1.0f / 3.0f};
    // Both levels are faded and scaled from the full image, not from the level before, so the
    // fading does not add up. For an 8 x 8 image, level 1 is 4 x 4 and level 2 is 2 x 2.
    for (uint32_t level = 1; level <= 2; ++level) {
        const float f = factors[level - 1];
        for (size_t i = 0; i < bytes; ++i)
            faded[i] = fadeToWhite(pixels[i], f);
        scaled.assign(static_cast<size_t>(w) * h * 3, 0);
        // The rows are packed without padding, which relies on the pack and unpack alignment of 1
        // set when the context is initialised: a row of 2 pixels takes 6 bytes, not 8.
        gluScaleImage(GL_RGB, static_cast<GLint>(width), static_cast<GLint>(height),
                      GL_UNSIGNED_BYTE, faded.data(), static_cast<GLint>(w), static_cast<GLint>(h),
                      GL_UNSIGNED_BYTE, scaled.data());
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGB8, static_cast<GLsizei>(w),
                     static_cast<GLsizei>(h), 0, GL_RGB, GL_UNSIGNED_BYTE, scaled.data());
        halve(w, h);
    }
    if (n > 3) {
        // One white buffer of level 3's size serves the later levels too, as none needs more bytes
        // than the one before. An 8 x 8 image has 4 levels, so just level 3 is white.
        const std::vector<uint8_t> white(static_cast<size_t>(w) * h * 3, 255);
        for (uint32_t level = 3; level < n; ++level) {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGB8, static_cast<GLsizei>(w),
                         static_cast<GLsizei>(h), 0, GL_RGB, GL_UNSIGNED_BYTE, white.data());
            context.checkError("HardwareSurface_OpenGL::updateLevelInternal(): glTexImage2D()[2]");
            halve(w, h);
        }
    }
}

void HardwareSurface_OpenGL::applyParameters() {
    Texture* owner = getOwner();
    // Parameters belong to the texture object and last, so they are issued only while the owner's
    // flag is up; without an owner nothing is set.
    if (!owner || !owner->getParametersPending())
        return;
    auto* context = dynamic_cast<RenderContext_OpenGL*>(&getRenderContext());
    const bool anisotropic =
        context && context->isExtensionSupported(EXTENSION_EXT_TEXTURE_FILTER_ANISOTROPIC);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (levelCount_ == 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (anisotropic)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (anisotropic)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            owner->isAnisotropic() ? getRenderContext().getMaxAnisotropy() : 1.0f);
    }
    Texture::setParametersPending(owner, false);
}

void HardwareSurface_OpenGL::setLevels(const Levels& levels) {
    if (levels.empty() || !levels.front())
        throw Std::BAD_VALUE;
    const uint32_t width = levels.front()->getWidth();
    const uint32_t height = levels.front()->getHeight();
    // The chain has to be complete down to 1 x 1: a 64 x 16 image needs 7 levels.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) ||
        levels.size() != mipmapLevelCount(width, height))
        throw Std::BAD_VALUE;
    // Every image is checked before a size is stored or a level uploaded, so a list refused here
    // leaves the texture as it was.
    for (uint32_t i = 0; i < levels.size(); ++i) {
        const Image::SoftwareSurface* level = levels[i].get();
        if (!level || level->getWidth() != halved(width, i) ||
            level->getHeight() != halved(height, i))
            throw Std::BAD_VALUE;
    }
    setSize(width, height);
    levelCount_ = static_cast<uint32_t>(levels.size());
    applyParameters();
    for (uint32_t i = 0; i < levels.size(); ++i)
        uploadLevel(i, *levels[i]);
}

// Replaces one level. The expected size comes from the stored base size: a 64 x 16 texture takes a
// 16 x 4 image at level 2.
void HardwareSurface_OpenGL::updateLevel(uint32_t level, Image::SoftwareSurface* surface) {
    if (!surface || surface->getWidth() != halved(getWidth(), level) ||
        surface->getHeight() != halved(getHeight(), level))
        throw Std::BAD_VALUE;
    uploadLevel(level, *surface);
}

// Sends one image as it is, without a size check of its own; setLevels and updateLevel have done
// that.
void HardwareSurface_OpenGL::uploadLevel(uint32_t level, Image::SoftwareSurface& surface) {
    RenderContext& context = getRenderContext();
    context.checkError("Entering HardwareSurface_OpenGL::updateLevelInternal()");
    const UploadFormat f = uploadFormatOf(surface.getFormat());
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), f.internalFormat,
                 static_cast<GLsizei>(surface.getWidth()),
                 static_cast<GLsizei>(surface.getHeight()), 0, f.format, f.type, surface.getData());
    context.checkError("Exiting HardwareSurface_OpenGL::updateLevelInternal()");
}

} // namespace Quor::Graphics::OpenGL
