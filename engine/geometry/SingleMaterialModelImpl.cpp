#include "engine/geometry/SingleMaterialModelImpl.h"

#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

void SingleMaterialModelImpl::setMaterial(Graphics::Material* newMaterial) {
    // Ref assignment takes the new reference before it releases the old one.
    material_ = newMaterial;
}

bool SingleMaterialModelImpl::isOpaque() const {
    return !material_ || &material_->getBlendDestination() == &Graphics::BlendFactor::ZERO;
}

void SingleMaterialModelImpl::draw() { renderContext().useMaterial(material_.get()); }

} // namespace Quor::Geometry
