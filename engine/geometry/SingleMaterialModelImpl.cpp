#include "engine/geometry/SingleMaterialModelImpl.h"

#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

void SingleMaterialModelImpl::setMaterial(Graphics::Material* newMaterial) {
    // Ref assignment takes the new reference before it releases the old one.
    material = newMaterial;
}

bool SingleMaterialModelImpl::isOpaque() const {
    return !material || &material->getBlendDestination() == &Graphics::BlendFactor::ZERO;
}

void SingleMaterialModelImpl::draw() { renderContext().useMaterial(material.get()); }

} // namespace Quor::Geometry
