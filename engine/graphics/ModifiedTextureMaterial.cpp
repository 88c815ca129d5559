/*
 * Answers unit 0 with its own layer and passes other units to the base material.
 */
#include "engine/graphics/ModifiedTextureMaterial.h"

namespace Quor::Graphics {

// layer_ is initialized before baseMaterial_, so it must read the parameter, which can't be none.
ModifiedTextureMaterial::ModifiedTextureMaterial(const Std::Ref<Material>& base)
    : layer_(base->getLayer(0)), baseMaterial_(base) {}

const Layer* ModifiedTextureMaterial::getLayer(uint32_t unit) const {
    if (unit == 0)
        return &layer_;
    return baseMaterial_->getLayer(unit);
}

void ModifiedTextureMaterial::setTexture(Texture* texture) {
    checkUnlocked();
    layer_.texture_ = texture;
}

} // namespace Quor::Graphics
