// The geometry subsystem of the OpenGL render context: it makes the GLU shapes.
#pragma once
#include "engine/geometry/GeometrySubsystem.h"

namespace Quor::Geometry::OpenGL {

class GeometrySubsystem_OpenGL : public GeometrySubsystem {
public:
    void createDisk(Std::Ref<Disk>& out, float outerRadius, float innerRadius) override;
    void createSphere(Std::Ref<Sphere>& out, float radius) override;
    void createCylinder(Std::Ref<Cylinder>& out, float radius, float height, bool capped) override;
};

} // namespace Quor::Geometry::OpenGL
