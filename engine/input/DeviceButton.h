// One mouse button or keyboard key as the devices keep it. Two sources report its state:
// the window's messages while the message loop dispatches them, and the poll of the
// hardware in the update pass. Each source counts the transitions it reported, per
// direction; a report applies only while its source is ahead of the other, so a transition
// that both sources see is taken once. A message that arrives after another one already set
// the record this frame waits for the end of the frame, so each frame shows one change.
#pragma once
#include "engine/input/ButtonState.h"

#include <cstdint>
#include <deque>

namespace Quor::Input {

struct ButtonCounter {
    uint32_t messageCount = 0;
    uint32_t pollCount = 0;
};

class DeviceButton {
public:
    // A message with the new down flag; true when the current state changed.
    bool setState(bool down);
    // A polled down flag; true when the current state changed. Never queues.
    bool setStateFromPoll(bool down);
    // End of frame: the current state becomes the previous one, and the first queued
    // message (if any) is applied; true when that changed the current state.
    bool advance();

    const ButtonState& getState() const { return state_; }
    bool isDown() const { return state_.isDown(); }
    bool wasDown() const { return state_.wasDown(); }
    bool hasChanged() const { return state_.hasChanged(); }
    bool wasPressed() const { return state_.wasPressed(); }
    bool wasReleased() const { return state_.wasReleased(); }

    bool isChangedThisFrame() const { return changedThisFrame_; }
    const ButtonCounter& getPressCounter() const { return pressCounter_; }
    const ButtonCounter& getReleaseCounter() const { return releaseCounter_; }
    std::size_t getPendingCount() const { return pending_.size(); }

private:
    ButtonCounter& counterFor(bool down) { return down ? pressCounter_ : releaseCounter_; }

    ButtonState state_;
    bool changedThisFrame_ = false;
    ButtonCounter pressCounter_;
    ButtonCounter releaseCounter_;
    std::deque<bool> pending_;
};

} // namespace Quor::Input
