// A cylinder or cone along +z from z = 0 (the base radius, which is the radius) to the
// height (the top radius), optionally closed at both ends.
#pragma once
#include "engine/geometry/ExtrudedCircularQuadric.h"

namespace Quor::Geometry {

class Cylinder : public virtual ExtrudedCircularQuadric {
public:
    virtual float getHeight() const = 0;
    virtual void setHeight(float height) = 0;
    virtual bool isCapped() const = 0;
    virtual void setCapped(bool capped) = 0;
    virtual float getTopRadius() const = 0;
    virtual void setTopRadius(float radius) = 0;
    // The radius.
    virtual float getBaseRadius() const = 0;
    virtual void setBaseRadius(float radius) = 0;
};

} // namespace Quor::Geometry
