/*
 * Emits the side and, when capped, up to two disks into the display list being compiled.
 * gluCylinder runs from the base at z = 0 to the top at z = height, so each cap needs a placement
 * of its own.
 */
#include "engine/geometry/opengl/Cylinder_OpenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/math/TQuaternion.h"

namespace Quor::Geometry::OpenGL {

Cylinder_OpenGL::Cylinder_OpenGL(float radius, float cylinderHeight, bool closed)
    : ExtrudedCircularQuadric_OpenGL(radius, 16, 12), height_(cylinderHeight), topRadius_(radius),
      capped_(closed) {}

void Cylinder_OpenGL::drawQuadric() {
    const auto slices = static_cast<GLint>(getSlices());
    gluCylinder(quadric, getBaseRadius(), topRadius_, height_, slices,
                static_cast<GLint>(getStacks()));
    if (!capped_)
        return;
    Graphics::RenderContext& context = renderContext();
    if (getBaseRadius() != 0.0f) {
        Transform down;
        // gluDisk lies in the plane z = 0 facing +z; half a turn about x makes it face -z, outward
        // from the bottom.
        down.setRotation(TQuaternion::fromAxisAngle(180.0f, Vector3f(1, 0, 0)));
        // The matrix calls become part of the list, so a push without its pop would shift whatever
        // is drawn after it.
        context.pushTransform(Graphics::MatrixMode::VIEW, down);
        gluDisk(quadric, 0.0, getBaseRadius(), slices, 1);
        context.popTransform(Graphics::MatrixMode::VIEW, down);
    }
    if (topRadius_ != 0.0f) {
        const Transform up(Vector3f(0, 0, height_));
        context.pushTransform(Graphics::MatrixMode::VIEW, up);
        gluDisk(quadric, 0.0, topRadius_, slices, 1);
        context.popTransform(Graphics::MatrixMode::VIEW, up);
    }
}

} // namespace Quor::Geometry::OpenGL
