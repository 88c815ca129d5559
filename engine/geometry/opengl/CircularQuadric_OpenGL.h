// The GLU form of the round shapes: radius and slices, and the shape's own GLU call.
#pragma once
#include <cstdint>
#include "engine/geometry/CircularQuadric.h"
#include "engine/geometry/opengl/QuadricModel.h"

namespace Quor::Geometry::OpenGL {

class CircularQuadric_OpenGL : public virtual CircularQuadric, public QuadricModel {
public:
    float getRadius() const override { return radius_; }
    void setRadius(float value) override;
    uint32_t getSlices() const override { return slices_; }
    void setSlices(uint32_t value) override;

    // The quadric's set-up, then the shape.
    void compileGeometry() override;
    virtual void drawQuadric() = 0;

protected:
    CircularQuadric_OpenGL(float shapeRadius, uint32_t shapeSlices)
        : radius_(shapeRadius), slices_(shapeSlices) {}
    ~CircularQuadric_OpenGL() override = default;

    // Stores a new value and compiles again; an equal one changes nothing (a NaN is never
    // equal).
    void change(float& field, float value);
    void change(uint32_t& field, uint32_t value);
    void change(bool& field, bool value);

private:
    float radius_;
    uint32_t slices_;
};

} // namespace Quor::Geometry::OpenGL
