/*
 * Emits the sphere with one gluSphere call, its poles on the z axis.
 */
#include "engine/geometry/opengl/Sphere_OpenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Quor::Geometry::OpenGL {

void Sphere_OpenGL::drawQuadric() {
    gluSphere(quadric, getRadius(), static_cast<GLint>(getSlices()),
              static_cast<GLint>(getStacks()));
}

} // namespace Quor::Geometry::OpenGL
