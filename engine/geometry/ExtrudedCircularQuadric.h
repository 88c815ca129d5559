// A round shape that also has stacks along its axis.
#pragma once
#include <cstdint>
#include "engine/geometry/CircularQuadric.h"

namespace Quor::Geometry {

class ExtrudedCircularQuadric : public virtual CircularQuadric {
public:
    virtual uint32_t getStacks() const = 0;
    virtual void setStacks(uint32_t stacks) = 0;
};

} // namespace Quor::Geometry
