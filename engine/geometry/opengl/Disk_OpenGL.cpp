/*
 * Draws a ring, or a full disk when the inner radius is 0, with one gluDisk call.
 */
#include "engine/geometry/opengl/Disk_OpenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Quor::Geometry::OpenGL {

Disk_OpenGL::Disk_OpenGL(float outerRadius, float inner)
    : CircularQuadric_OpenGL(outerRadius, 16), innerRadius_(inner) {
    // Set once, as compileGeometry leaves the orientation alone; it turns gluDisk's +z normals to
    // -z.
    gluQuadricOrientation(quadric, GLU_INSIDE);
}

void Disk_OpenGL::drawQuadric() {
    gluDisk(quadric, innerRadius_, getRadius(), static_cast<GLint>(diskSlices_), 1);
}

} // namespace Quor::Geometry::OpenGL
