// The texture state of one texture unit: which texture, which texture-coordinate set of the
// vertex data feeds it, and the scale put in the unit's texture matrix.
#pragma once
#include <cstdint>
#include "engine/graphics/Texture.h"
#include "engine/std/Ref.h"

namespace Quor::Graphics {

class Layer {
public:
    // getTexCoordSet: the set with the unit's own number.
    static constexpr int32_t SAME_AS_UNIT = -1;
    // getTexCoordSet: no coordinates.
    static constexpr int32_t NO_COORDINATES = -2;

    virtual ~Layer() = default;
    virtual const Std::Ref<Texture>& getTexture() const = 0;
    virtual int32_t getTexCoordSet() const = 0;
    // Two floats, s and t.
    virtual const float* getTextureScale() const = 0;

    // Different textures or coordinate sets; the scale is compared separately by whoever
    // sets the layer.
    bool differs(const Layer& other) const {
        return getTexture().get() != other.getTexture().get() ||
               getTexCoordSet() != other.getTexCoordSet();
    }

protected:
    Layer() = default;
    Layer(const Layer&) = default;
    Layer& operator=(const Layer&) = default;
};

} // namespace Quor::Graphics
