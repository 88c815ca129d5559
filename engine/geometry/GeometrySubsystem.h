// The engine subsystem of the geometry module: it advances every registered animated object
// once per frame in its render step, and its graphics-library form makes the quadric shapes.
// The engine gets it from its render context.
#pragma once
#include <cstddef>
#include <vector>
#include "engine/base/Subsystem.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Geometry {

class Animated;
class Cylinder;
class Disk;
class Sphere;

class GeometrySubsystem : public Base::Subsystem, public Std::ReferencedObjectImpl {
public:
    GeometrySubsystem();
    // The animated objects are not owned.
    ~GeometrySubsystem() override;

    // The base step, then every animated object in registration order with the engine's
    // frame clock. Objects may register and leave during the walk: one that leaves is not
    // reached again, one that registers is reached in the same walk.
    void render() override;

    // An object registered twice is animated twice.
    void addAnimated(Animated* animated);
    // Takes out the first entry of the object; false when there is none.
    bool removeAnimated(Animated* animated);
    const std::vector<Animated*>& getAnimated() const { return animated_; }

    virtual void createDisk(Std::Ref<Disk>& out, float outerRadius, float innerRadius) = 0;
    virtual void createSphere(Std::Ref<Sphere>& out, float radius) = 0;
    virtual void createCylinder(Std::Ref<Cylinder>& out, float radius, float height,
                                bool capped) = 0;

private:
    std::vector<Animated*> animated_;
    bool walking_ = false;
    // The entry being animated during a walk (-1 once it left before its successors).
    std::ptrdiff_t current_ = 0;
};

} // namespace Quor::Geometry
