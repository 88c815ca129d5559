// A cylinder on gluCylinder: 16 slices and 12 stacks to begin with, the top radius equal to
// the base radius. Its caps are disks turned and moved into place inside the list.
#pragma once
#include "engine/geometry/Cylinder.h"
#include "engine/geometry/opengl/ExtrudedCircularQuadric_OpenGL.h"

namespace Quor::Geometry::OpenGL {

class Cylinder_OpenGL : public virtual Cylinder, public ExtrudedCircularQuadric_OpenGL {
public:
    Cylinder_OpenGL(float radius, float height, bool capped);

    float getHeight() const override { return height_; }
    void setHeight(float value) override { change(height_, value); }
    bool isCapped() const override { return capped_; }
    void setCapped(bool value) override { change(capped_, value); }
    float getTopRadius() const override { return topRadius_; }
    void setTopRadius(float value) override { change(topRadius_, value); }
    float getBaseRadius() const override { return getRadius(); }
    void setBaseRadius(float value) override { setRadius(value); }

    // The side; with caps, a bottom disk turned to face down (unless the base is a point)
    // and a top disk at the height (unless the top is a point).
    void drawQuadric() override;

protected:
    ~Cylinder_OpenGL() override = default;

private:
    float height_;
    float topRadius_;
    bool capped_;
};

} // namespace Quor::Geometry::OpenGL
