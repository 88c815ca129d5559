#include "engine/graphics/ModifiedTextureMaterial.h"

namespace Quor::Graphics {

ModifiedTextureMaterial::ModifiedTextureMaterial(const Std::Ref<Material>& base)
    : layer(base->getLayer(0)), baseMaterial(base) {}

const Layer* ModifiedTextureMaterial::getLayer(uint32_t unit) const {
    if (unit == 0)
        return &layer;
    return baseMaterial->getLayer(unit);
}

void ModifiedTextureMaterial::setTexture(Texture* texture) {
    checkUnlocked();
    layer.texture = texture;
}

} // namespace Quor::Graphics
