/*
 * Implements a material that stores its own state, where each change first passes checkUnlocked
 * and the getters hand out references or pointers into that state.
 */
#include "engine/graphics/FullMaterial.h"

#include <stdexcept>

namespace Quor::Graphics {

FullMaterial::FullMaterial() = default;

// The copy starts unlocked even when other is locked, because the Material base is
// default-constructed.
FullMaterial::FullMaterial(const Material& other)
    : lit_(other.isLit()), blendSource_(&other.getBlendSource()),
      blendDestination_(&other.getBlendDestination()) {
    const float* c = other.getColor();
    for (int i = 0; i < 4; ++i)
        color_[i] = c[i];
    // The other material must return a layer for both units, since each pointer is dereferenced
    // here.
    for (uint32_t unit = 0; unit < LAYER_COUNT; ++unit)
        layers_[unit].assign(*other.getLayer(unit));
}

bool FullMaterial::hasTexture() const {
    return layers_[0].getTexture().get() != nullptr || layers_[1].getTexture().get() != nullptr;
}

const Layer* FullMaterial::getLayer(uint32_t unit) const {
    if (unit >= LAYER_COUNT)
        throw std::out_of_range("FullMaterial has layers 0 and 1 only");
    return &layers_[unit];
}

void FullMaterial::setLit(bool value) {
    checkUnlocked();
    lit_ = value;
}

void FullMaterial::setBlendSource(const BlendFactor& factor) {
    checkUnlocked();
    // Only the address is kept, so the factor must outlive the material.
    blendSource_ = &factor;
}

void FullMaterial::setBlendDestination(const BlendFactor& factor) {
    checkUnlocked();
    blendDestination_ = &factor;
}

void FullMaterial::setColor(float red, float green, float blue) {
    checkUnlocked();
    color_[0] = red;
    color_[1] = green;
    color_[2] = blue;
    color_[3] = 1.0f;
}

LayerImpl& FullMaterial::editLayer(uint32_t unit) {
    // The lock is tested before the unit: unit 2 on a locked material throws the lock's error, not
    // std::out_of_range.
    checkUnlocked();
    if (unit >= LAYER_COUNT)
        throw std::out_of_range("FullMaterial has layers 0 and 1 only");
    return layers_[unit];
}

} // namespace Quor::Graphics
