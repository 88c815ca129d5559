// The usual single-material model: it makes its material current when it draws, and it is
// opaque unless its material blends into what is behind it.
#pragma once
#include "engine/geometry/ModelImpl.h"
#include "engine/geometry/SingleMaterialModel.h"

namespace Quor::Geometry {

class SingleMaterialModelImpl : public virtual SingleMaterialModel, public ModelImpl {
public:
    const Graphics::Material* getMaterial() const override { return material_.get(); }
    const Std::Ref<Graphics::Material>& getMaterialReference() const override { return material_; }
    Graphics::Material* getMaterial() override { return material_.get(); }
    void setMaterial(Graphics::Material* newMaterial) override;

    // No material, or one whose destination blend factor is "ZERO".
    bool isOpaque() const override;
    void preRender() override {}
    // Makes the material current.
    void draw() override;

protected:
    SingleMaterialModelImpl() = default;
    ~SingleMaterialModelImpl() override = default;

private:
    Std::Ref<Graphics::Material> material_;
};

} // namespace Quor::Geometry
