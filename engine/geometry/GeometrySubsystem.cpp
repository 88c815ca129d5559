#include "engine/geometry/GeometrySubsystem.h"

#include <algorithm>
#include "engine/base/Engine.h"
#include "engine/geometry/Animated.h"

namespace Quor::Geometry {

GeometrySubsystem::GeometrySubsystem() : Subsystem("GeometrySubsystem") {}

GeometrySubsystem::~GeometrySubsystem() = default;

void GeometrySubsystem::render() {
    Subsystem::render();
    Engine* engine = Engine::getInstance();
    if (!engine)
        return;
    const FrameClock& clock = engine->getFrameClock();
    // By index, so that entries may come and go while objects animate.
    struct Walk {
        bool& walking;
        explicit Walk(bool& flag) : walking(flag) { walking = true; }
        ~Walk() { walking = false; }
    } walk(walking);
    for (current = 0; current < static_cast<std::ptrdiff_t>(animated.size()); ++current)
        animated[static_cast<size_t>(current)]->animate(clock);
}

void GeometrySubsystem::addAnimated(Animated* object) { animated.push_back(object); }

bool GeometrySubsystem::removeAnimated(Animated* object) {
    auto found = std::find(animated.begin(), animated.end(), object);
    if (found == animated.end())
        return false;
    const std::ptrdiff_t position = found - animated.begin();
    animated.erase(found);
    // The walk goes on with the entry that took the place of the current one.
    if (walking && position <= current)
        --current;
    return true;
}

} // namespace Quor::Geometry
