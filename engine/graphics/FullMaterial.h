// The material with every field of its own and two texture layers (units 0 and 1).
#pragma once
#include "engine/graphics/LayerImpl.h"
#include "engine/graphics/Material.h"

namespace Quor::Graphics {

class FullMaterial : public Material {
public:
    static constexpr uint32_t LAYER_COUNT = 2;

    // Lit, offset 0, blend ONE/ZERO, opaque white, two empty layers.
    FullMaterial();
    // Reads lit, blend factors and colour through the other's getters and takes each layer's
    // texture and coordinate set; the polygon offset is 0 and the scales stay (1, 1).
    explicit FullMaterial(const Material& other);
    FullMaterial(const FullMaterial& other) : FullMaterial(static_cast<const Material&>(other)) {}

    bool isLit() const override { return lit_; }
    float getPolygonOffset() const override { return polygonOffset_; }
    const BlendFactor& getBlendSource() const override { return *blendSource_; }
    const BlendFactor& getBlendDestination() const override { return *blendDestination_; }
    const float* getColor() const override { return color_; }
    bool hasTexture() const override;
    // Units 0 and 1 only; another unit throws std::out_of_range.
    const Layer* getLayer(uint32_t unit) const override;

    // Every setter refuses a locked material before it changes anything.
    void setLit(bool value);
    void setBlendSource(const BlendFactor& factor);
    void setBlendDestination(const BlendFactor& factor);
    // Alpha becomes 1.
    void setColor(float red, float green, float blue);
    // The lock is tested when the layer is handed out, not when the caller changes it.
    LayerImpl& editLayer(uint32_t unit);

protected:
    ~FullMaterial() override = default;

private:
    bool lit_ = true;
    float polygonOffset_ = 0.0f;
    const BlendFactor* blendSource_ = &BlendFactor::ONE;
    const BlendFactor* blendDestination_ = &BlendFactor::ZERO;
    float color_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    LayerImpl layers_[LAYER_COUNT];
};

} // namespace Quor::Graphics
