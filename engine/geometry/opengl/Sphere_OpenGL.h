// A sphere on gluSphere: 16 slices and 12 stacks to begin with.
#pragma once
#include "engine/geometry/Sphere.h"
#include "engine/geometry/opengl/ExtrudedCircularQuadric_OpenGL.h"

namespace Quor::Geometry::OpenGL {

class Sphere_OpenGL : public virtual Sphere, public ExtrudedCircularQuadric_OpenGL {
public:
    explicit Sphere_OpenGL(float radius) : ExtrudedCircularQuadric_OpenGL(radius, 16, 12) {}

    void drawQuadric() override;

protected:
    ~Sphere_OpenGL() override = default;
};

} // namespace Quor::Geometry::OpenGL
