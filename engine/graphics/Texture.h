// An image the render context draws with. Only the counted identity lives here so far:
// layers and materials hold textures by reference; the image levels, the hardware surface
// and the upload come with the texture manager.
#pragma once
#include "engine/std/ReferencedObject.h"

namespace Quor::Graphics {

class Texture : public Std::ReferencedObjectImpl {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

protected:
    ~Texture() override = default;
};

} // namespace Quor::Graphics
