// Every drawable 3-D model: a counted object with a placement that draws itself through the
// engine's render context. A model that is not opaque is handed to the 3-D background
// renderer, which draws such models after the scene.
#pragma once
#include "engine/math/TBoundingBox.h"
#include "engine/math/Transform.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Geometry {

class Model : public virtual Std::ReferencedObject {
public:
    // Prepares, places and draws the model (or hands it on when it is not opaque).
    virtual void render() = 0;
    // The drawing alone: no preparation, no placement.
    virtual void renderGeometry() = 0;
    virtual bool isOpaque() const = 0;
    virtual const Transform& getTransform() const = 0;
    // For changing the placement in place.
    virtual Transform& getTransform() = 0;
    virtual void setTransform(const Transform& transform) = 0;
    // Grows box by the model placed under transform (an invalid box when there is nothing).
    virtual void getBounds(const Transform& transform, TBoundingBox<3, float>& box) const = 0;
};

} // namespace Quor::Geometry
