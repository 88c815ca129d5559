#include "engine/graphics/LayerImpl.h"

namespace Quor::Graphics {

void LayerImpl::assign(const Layer& other) {
    setTexture(other.getTexture());
    texCoordSet_ = other.getTexCoordSet();
}

void LayerImpl::setTexture(Texture* newTexture) {
    // The holder takes the new reference before it lets the old one go.
    texture_ = newTexture;
}

} // namespace Quor::Graphics
