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
        explicit ModifiedTextureLayer(const Layer* base) : baseLayer(base) {}

        const Std::Ref<Texture>& getTexture() const override { return texture; }
        int32_t getTexCoordSet() const override { return baseLayer->getTexCoordSet(); }
        const float* getTextureScale() const override { return baseLayer->getTextureScale(); }

    private:
        friend class ModifiedTextureMaterial;
        const Layer* baseLayer; // layer 0 of the base material, which outlives this layer
        Std::Ref<Texture> texture;
    };

    explicit ModifiedTextureMaterial(const Std::Ref<Material>& base);

    bool isLit() const override { return baseMaterial->isLit(); }
    float getPolygonOffset() const override { return baseMaterial->getPolygonOffset(); }
    const BlendFactor& getBlendSource() const override { return baseMaterial->getBlendSource(); }
    const BlendFactor& getBlendDestination() const override {
        return baseMaterial->getBlendDestination();
    }
    const float* getColor() const override { return baseMaterial->getColor(); }
    // The base material's layers, not the replacement texture.
    bool hasTexture() const override { return baseMaterial->hasTexture(); }
    const Layer* getLayer(uint32_t unit) const override;

    void setTexture(Texture* texture);
    void setTexture(const Std::Ref<Texture>& texture) { setTexture(texture.get()); }
    const Std::Ref<Texture>& getTexture() const { return layer.texture; }
    const Std::Ref<Material>& getBaseMaterial() const { return baseMaterial; }

protected:
    ~ModifiedTextureMaterial() override = default;

private:
    ModifiedTextureLayer layer;
    Std::Ref<Material> baseMaterial;
};

} // namespace Quor::Graphics
