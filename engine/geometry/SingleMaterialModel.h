// A model drawn with one material (none stands for the render context's default).
#pragma once
#include "engine/geometry/Model.h"
#include "engine/graphics/Material.h"
#include "engine/std/Ref.h"

namespace Quor::Geometry {

class SingleMaterialModel : public virtual Model {
public:
    virtual const Graphics::Material* getMaterial() const = 0;
    virtual const Std::Ref<Graphics::Material>& getMaterialReference() const = 0;
    // For changing the material.
    virtual Graphics::Material* getMaterial() = 0;
    virtual void setMaterial(Graphics::Material* material) = 0;
};

} // namespace Quor::Geometry
