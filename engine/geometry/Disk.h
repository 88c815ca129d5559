// A flat ring in the z = 0 plane facing -z: the radius is its outer edge, with a hole of
// the inner radius. It is drawn with its own slice count.
#pragma once
#include <cstdint>
#include "engine/geometry/CircularQuadric.h"

namespace Quor::Geometry {

class Disk : public virtual CircularQuadric {
public:
    virtual float getInnerRadius() const = 0;
    virtual void setInnerRadius(float radius) = 0;
    virtual uint32_t getDiskSlices() const = 0;
    virtual void setDiskSlices(uint32_t slices) = 0;
};

} // namespace Quor::Geometry
