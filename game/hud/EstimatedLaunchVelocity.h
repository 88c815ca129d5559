// What the power meter shows: the launch speed that the current thrower's style would give
// now; nothing between throws.
#pragma once
#include "gamekit/interface/ValueWatcher.h"

namespace Vantor::Entities {
class Rules;
}

namespace Vantor::Interface {

class EstimatedLaunchVelocity : public QuorGK::Interface::ValueWatcher {
public:
    // The rules are not owned; the meter that owns the watcher lives no longer than they do.
    explicit EstimatedLaunchVelocity(Entities::Rules* rules) : rules_(rules) {}

    // The current thrower's style's launch speed; 0 without a current thrower.
    float getValue() override;

private:
    Entities::Rules* rules_;
};

} // namespace Vantor::Interface
