// A state that hands over to its successor once its time has run, or earlier at a click,
// ENTER or a controller button. It runs on the application's clock, so pausing a game
// does not hold it.
#pragma once
#include "game/entities/states/DirectableState.h"

namespace Vantor::Entities {

class TimerState : public DirectableState {
public:
    // Seconds.
    TimerState(float duration, State* next) : DirectableState(next), duration_(duration) {}

    State* update() override;

    bool isSkippable() const { return skippable_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }

private:
    bool skippable_ = true;
    float duration_;
    float elapsed_ = 0.0f;
};

} // namespace Vantor::Entities
