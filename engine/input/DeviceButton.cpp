#include "engine/input/DeviceButton.h"

namespace Quor::Input {

bool DeviceButton::setState(bool down) {
    if (changedThisFrame_) {
        pending_.push_back(down);
        return false;
    }
    ButtonCounter& counter = counterFor(down);
    ++counter.messageCount;
    // The poll count is left alone: the poll that later sees this same transition brings
    // its own count level again, and a quick press and release that the poll never sees
    // still counts as messages.
    const bool counts = counter.messageCount > counter.pollCount;
    bool changed = false;
    if (counts && down != state_.current) {
        state_.current = down;
        changed = true;
    }
    changedThisFrame_ = true;
    return changed;
}

bool DeviceButton::setStateFromPoll(bool down) {
    ButtonCounter& counter = counterFor(down);
    ++counter.pollCount;
    if (counter.pollCount > counter.messageCount && down != state_.current) {
        state_.current = down;
        return true;
    }
    return false;
}

bool DeviceButton::advance() {
    state_.previous = state_.current;
    changedThisFrame_ = false;
    if (pending_.empty())
        return false;
    const bool down = pending_.front();
    pending_.pop_front();
    return setState(down);
}

} // namespace Quor::Input
