// What a keyboard answers about its keys this frame.
#pragma once
#include "engine/input/InputDevice.h"
#include "engine/input/KeyEnumeration.h"

#include <cstdint>

namespace Quor::Input {

class Keyboard : public InputDevice {
public:
    // Whether any key changed this frame.
    virtual bool hasChanged() const = 0;
    virtual bool isDown(const KeyEnumeration& key) const = 0;
    // Down in the previous frame.
    virtual bool isHeld(const KeyEnumeration& key) const = 0;
    virtual bool hasKeyChanged(const KeyEnumeration& key) const = 0;
    virtual bool wasPressed(const KeyEnumeration& key) const = 0;
    virtual bool wasReleased(const KeyEnumeration& key) const = 0;
};

// The modifier mask of the keys held now: bit (1 << modifier number) for each modifier
// key that is down (CONTROL 2, ALT 4, SHIFT 8).
uint32_t modifierMask(const Keyboard& keyboard);

} // namespace Quor::Input
