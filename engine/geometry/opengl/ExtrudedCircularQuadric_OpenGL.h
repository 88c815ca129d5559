// The GLU form of the round shapes that have stacks along their axis.
#pragma once
#include <cstdint>
#include "engine/geometry/ExtrudedCircularQuadric.h"
#include "engine/geometry/opengl/CircularQuadric_OpenGL.h"

namespace Quor::Geometry::OpenGL {

// Adds the stack count to the radius and slices. The interface is a virtual base, so
// Sphere_OpenGL, which reaches it through Sphere and through this class, holds it once and these
// overrides serve both paths.
class ExtrudedCircularQuadric_OpenGL : public virtual ExtrudedCircularQuadric,
                                       public CircularQuadric_OpenGL {
public:
    uint32_t getStacks() const override { return stacks_; }
    // A different count marks the list out of date; it is compiled at the next preRender, not
    // here.
    void setStacks(uint32_t value) override { change(stacks_, value); }

protected:
    ExtrudedCircularQuadric_OpenGL(float shapeRadius, uint32_t shapeSlices, uint32_t shapeStacks)
        : CircularQuadric_OpenGL(shapeRadius, shapeSlices), stacks_(shapeStacks) {}
    ~ExtrudedCircularQuadric_OpenGL() override = default;

private:
    uint32_t stacks_;
};

} // namespace Quor::Geometry::OpenGL
