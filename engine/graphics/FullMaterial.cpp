#include "engine/graphics/FullMaterial.h"

#include <stdexcept>

namespace Quor::Graphics {

FullMaterial::FullMaterial() = default;

FullMaterial::FullMaterial(const Material& other)
    : lit(other.isLit()), blendSource(&other.getBlendSource()),
      blendDestination(&other.getBlendDestination()) {
    const float* c = other.getColor();
    for (int i = 0; i < 4; ++i)
        color[i] = c[i];
    for (uint32_t unit = 0; unit < LAYER_COUNT; ++unit)
        layers[unit].assign(*other.getLayer(unit));
}

bool FullMaterial::hasTexture() const {
    return layers[0].getTexture().get() != nullptr || layers[1].getTexture().get() != nullptr;
}

const Layer* FullMaterial::getLayer(uint32_t unit) const {
    if (unit >= LAYER_COUNT)
        throw std::out_of_range("FullMaterial has layers 0 and 1 only");
    return &layers[unit];
}

void FullMaterial::setLit(bool value) {
    checkUnlocked();
    lit = value;
}

void FullMaterial::setBlendSource(const BlendFactor& factor) {
    checkUnlocked();
    blendSource = &factor;
}

void FullMaterial::setBlendDestination(const BlendFactor& factor) {
    checkUnlocked();
    blendDestination = &factor;
}

void FullMaterial::setColor(float red, float green, float blue) {
    checkUnlocked();
    color[0] = red;
    color[1] = green;
    color[2] = blue;
    color[3] = 1.0f;
}

LayerImpl& FullMaterial::editLayer(uint32_t unit) {
    checkUnlocked();
    if (unit >= LAYER_COUNT)
        throw std::out_of_range("FullMaterial has layers 0 and 1 only");
    return layers[unit];
}

} // namespace Quor::Graphics
