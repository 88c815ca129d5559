// The state of one button or key in the previous and in the current frame; down, pressed
// and released this frame all follow from the pair.
#pragma once

namespace Quor::Input {

struct ButtonState {
    bool previous = false;
    bool current = false;

    bool isDown() const { return current; }
    bool wasDown() const { return previous; }
    bool hasChanged() const { return current != previous; }
    bool wasPressed() const { return current && !previous; }
    bool wasReleased() const { return previous && !current; }

    // Moves the current state into the previous one and stores the new one.
    void set(bool value) {
        previous = current;
        current = value;
    }
};

} // namespace Quor::Input
