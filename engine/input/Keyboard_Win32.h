// The system keyboard: key messages from the window by virtual-key code, and the whole
// keyboard state polled once per frame. Two snapshots of the state let the poll pass on
// only the keys whose state changed since the last frame.
#pragma once
#include "engine/input/KeyboardDevice.h"

#include <cstdint>

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Input {

class Keyboard_Win32 : public KeyboardDevice {
public:
    // The window plays no part: the keyboard is read system-wide.
    explicit Keyboard_Win32(Quor::Graphics::SystemWindow* window = nullptr);

    void update() override;

    // A key message from the window (down: key down; false: key up). Codes the keyboard
    // doesn't know are ignored.
    void onKeyMessage(uint32_t virtualKey, bool down);

    // The key of a virtual-key code, or null for a code the keyboard doesn't know.
    const KeyEnumeration* getKey(uint32_t virtualKey) const;
    // The virtual-key code that the system keyboard gives the key.
    static uint8_t getVirtualKey(const KeyEnumeration& key);

private:
    const KeyEnumeration* keys_[256] = {};
    uint8_t snapshots_[2][256] = {};
    int current_ = 0;
    int next_ = 1;
};

} // namespace Quor::Input
