/*
 * Ties an object's lifetime to the geometry subsystem's list: the constructor adds it and the
 * destructor removes it, both asking the engine afresh, so without an engine neither has any
 * effect.
 */
#include "engine/geometry/Animated.h"

#include "engine/base/Engine.h"
#include "engine/geometry/GeometrySubsystem.h"

namespace Quor::Geometry {

namespace {
GeometrySubsystem* engineGeometry() {
    Engine* engine = Engine::getInstance();
    return engine ? dynamic_cast<GeometrySubsystem*>(engine->getGeometrySubsystem()) : nullptr;
}
} // namespace

Animated::Animated() {
    if (GeometrySubsystem* geometry = engineGeometry())
        geometry->addAnimated(this);
}

Animated::~Animated() {
    if (GeometrySubsystem* geometry = engineGeometry())
        geometry->removeAnimated(this);
}

} // namespace Quor::Geometry
