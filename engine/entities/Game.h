// A game in progress: an entity with children of its own, its own clock (which pausing
// stops) and a current level.
#pragma once
#include "engine/base/GameClock.h"
#include "engine/entities/Entity.h"
#include "engine/entities/EntityParent.h"

namespace Quor::Base {
class Application;
}

namespace Quor::Entities {

class Level;

class Game : public Entity, public virtual EntityParent {
public:
    virtual Base::Application* getApplication() const = 0;
    virtual Level* getLevel() const = 0;
    virtual Base::GameClock& getClock() { return clock_; }
    // The application calls this every frame with the frame's seconds.
    virtual void advanceTime(float seconds) { clock_.advance(seconds); }

    const Base::GameClock& getClock() const { return clock_; }

private:
    Base::GameClock clock_;
};

} // namespace Quor::Entities
