/*
 * Makes each shape with new and hands it back in the caller's reference. CallListModel's
 * constructor calls glGenLists, so the OpenGL context must be current when a shape is made.
 */
#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"

#include "engine/geometry/opengl/Cylinder_OpenGL.h"
#include "engine/geometry/opengl/Disk_OpenGL.h"
#include "engine/geometry/opengl/Sphere_OpenGL.h"

namespace Quor::Geometry::OpenGL {

void GeometrySubsystem_OpenGL::createDisk(Std::Ref<Disk>& out, float outerRadius,
                                          float innerRadius) {
    // The shape's destructor is protected, so callers let go of it by releasing references, not by
    // delete.
    out = Std::Ref<Disk>(new Disk_OpenGL(outerRadius, innerRadius));
}

void GeometrySubsystem_OpenGL::createSphere(Std::Ref<Sphere>& out, float radius) {
    out = Std::Ref<Sphere>(new Sphere_OpenGL(radius));
}

void GeometrySubsystem_OpenGL::createCylinder(Std::Ref<Cylinder>& out, float radius, float height,
                                              bool capped) {
    out = Std::Ref<Cylinder>(new Cylinder_OpenGL(radius, height, capped));
}

} // namespace Quor::Geometry::OpenGL
