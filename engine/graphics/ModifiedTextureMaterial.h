// Another material shown with a different texture on its first layer (one per sky-box face
// shares one base material). The render context makes the base current with unit 0 left
// alone and then sets the replacement texture, so this material itself is never locked.
#pragma once
#include "engine/graphics/Material.h"
#include "engine/std/Ref.h"

namespace Quor::Graphics {

class ModifiedTextureMaterial : public Material {
public:
    // Layer 0: its own texture, the base layer's coordinate set and scale.
    class ModifiedTextureLayer : public Layer {
    public:
        explicit ModifiedTextureLayer(const Layer* base) : baseLayer_(base) {}

        const Std::Ref<Texture>& getTexture() const override { return texture_; }
        int32_t getTexCoordSet() const override { return baseLayer_->getTexCoordSet(); }
        const float* getTextureScale() const override { return baseLayer_->getTextureScale(); }

    private:
        friend class ModifiedTextureMaterial;
        const Layer* baseLayer_; // layer 0 of the base material, which outlives this layer
        Std::Ref<Texture> texture_;
    };

    explicit ModifiedTextureMaterial(const Std::Ref<Material>& base);

    bool isLit() const override { return baseMaterial_->isLit(); }
    float getPolygonOffset() const override { return baseMaterial_->getPolygonOffset(); }
    const BlendFactor& getBlendSource() const override { return baseMaterial_->getBlendSource(); }
    const BlendFactor& getBlendDestination() const override {
        return baseMaterial_->getBlendDestination();
    }
    const float* getColor() const override { return baseMaterial_->getColor(); }
    // The base material's layers, not the replacement texture.
    bool hasTexture() const override { return baseMaterial_->hasTexture(); }
    const Layer* getLayer(uint32_t unit) const override;

    void setTexture(Texture* texture);
    void setTexture(const Std::Ref<Texture>& texture) { setTexture(texture.get()); }
    const Std::Ref<Texture>& getTexture() const { return layer_.texture_; }
    const Std::Ref<Material>& getBaseMaterial() const { return baseMaterial_; }

protected:
    ~ModifiedTextureMaterial() override = default;

private:
    ModifiedTextureLayer layer_;
    Std::Ref<Material> baseMaterial_;
};

} // namespace Quor::Graphics
