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
    } walk(walking_);
    for (current_ = 0; current_ < static_cast<std::ptrdiff_t>(animated_.size()); ++current_)
        animated_[static_cast<size_t>(current_)]->animate(clock);
}

void GeometrySubsystem::addAnimated(Animated* object) { animated_.push_back(object); }

bool GeometrySubsystem::removeAnimated(Animated* object) {
    auto found = std::find(animated_.begin(), animated_.end(), object);
    if (found == animated_.end())
        return false;
    const std::ptrdiff_t position = found - animated_.begin();
    animated_.erase(found);
    // The walk goes on with the entry that took the place of the current one.
    if (walking_ && position <= current_)
        --current_;
    return true;
}

} // namespace Quor::Geometry
