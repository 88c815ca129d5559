// The options under which an image becomes a texture: the image's own load options, and
// whether the texture is a detail texture (mipmaps fading to white) with mipmaps.
#pragma once
#include "engine/image/SurfaceLoadParameters.h"

namespace Quor::Graphics {

class TextureLoadParameters : public Image::SurfaceLoadParameters {
public:
    using Image::SurfaceLoadParameters::operator<;

    // By detail, then mipmaps, then the image options.
    virtual bool operator<(const TextureLoadParameters& other) const {
        if (detail_ != other.detail_)
            return !detail_;
        if (mipmaps_ != other.mipmaps_)
            return !mipmaps_;
        return Image::SurfaceLoadParameters::operator<(other);
    }

    void setDetail(bool detail) { detail_ = detail; }
    bool isDetail() const { return detail_; }
    bool getMipmaps() const { return mipmaps_; }

private:
    bool detail_ = false;
    bool mipmaps_ = true;
};

} // namespace Quor::Graphics
