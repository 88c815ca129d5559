// A layer that keeps its own texture, coordinate set and scale.
#pragma once
#include "engine/graphics/Layer.h"

namespace Quor::Graphics {

class LayerImpl : public Layer {
public:
    LayerImpl() = default;
    // Copies take their own reference to the texture.
    LayerImpl(const LayerImpl& other) = default;
    LayerImpl& operator=(const LayerImpl& other) = default;

    const Std::Ref<Texture>& getTexture() const override { return texture_; }
    int32_t getTexCoordSet() const override { return texCoordSet_; }
    const float* getTextureScale() const override { return scale_; }

    // Takes the other layer's texture and coordinate set; the scale stays.
    void assign(const Layer& other);
    void setTexture(Texture* newTexture);
    void setTexture(const Std::Ref<Texture>& newTexture) { setTexture(newTexture.get()); }
    void setTexCoordSet(int32_t set) { texCoordSet_ = set; }
    void setTextureScale(float s, float t) {
        scale_[0] = s;
        scale_[1] = t;
    }

private:
    Std::Ref<Texture> texture_;
    int32_t texCoordSet_ = SAME_AS_UNIT;
    float scale_[2] = {1.0f, 1.0f};
};

} // namespace Quor::Graphics
