// What the power meter shows: the launch speed that the current thrower's style would give
// now; nothing between throws.
#pragma once
#include "gamekit/interface/ValueWatcher.h"

namespace Vantor::Interface {

class Scoreboard;

class EstimatedLaunchVelocity : public QuorGK::Interface::ValueWatcher {
public:
    // The rules are not owned; the meter that owns the watcher lives no longer than they do.
    explicit EstimatedLaunchVelocity(const Scoreboard* rules) : rules_(rules) {}

    // The current thrower's style's launch speed; 0 without a current thrower.
    float getValue() override;

private:
    const Scoreboard* rules_;
};

} // namespace Vantor::Interface
