// A round shape with one material: a radius and the number of slices around its axis.
#pragma once
#include <cstdint>
#include "engine/geometry/SingleMaterialModel.h"

namespace Quor::Geometry {

class CircularQuadric : public virtual SingleMaterialModel {
public:
    virtual float getRadius() const = 0;
    virtual void setRadius(float radius) = 0;
    virtual uint32_t getSlices() const = 0;
    virtual void setSlices(uint32_t slices) = 0;
};

} // namespace Quor::Geometry
