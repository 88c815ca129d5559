/*
 * Holds the radius and slice count of a round shape. Its setters go through change, which marks
 * the display list out of date only for a different value; the next preRender then compiles it
 * again.
 */
#include "engine/geometry/opengl/CircularQuadric_OpenGL.h"

namespace Quor::Geometry::OpenGL {

void CircularQuadric_OpenGL::setRadius(float value) { change(radius_, value); }

void CircularQuadric_OpenGL::setSlices(uint32_t value) { change(slices_, value); }

void CircularQuadric_OpenGL::compileGeometry() {
    // Must come first: GLU reads these settings while drawQuadric emits the shape.
    QuadricModel::compileGeometry();
    drawQuadric();
}

void CircularQuadric_OpenGL::change(float& field, float value) {
    if (value == field)
        return;
    field = value;
    invalidate();
}

void CircularQuadric_OpenGL::change(uint32_t& field, uint32_t value) {
    if (value == field)
        return;
    field = value;
    invalidate();
}

void CircularQuadric_OpenGL::change(bool& field, bool value) {
    if (value == field)
        return;
    field = value;
    invalidate();
}

} // namespace Quor::Geometry::OpenGL
