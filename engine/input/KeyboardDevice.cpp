/*
 * Routes key changes into per-key records and sums them up in one changed flag, which postRender
 * recomputes for the next frame.
 */
#include "engine/input/KeyboardDevice.h"

namespace Quor::Input {

KeyboardDevice::KeyboardDevice() : keys_(KeyEnumeration::values().size()) {}

void KeyboardDevice::postRender() {
    bool changed = false;
    for (DeviceButton& key : keys_)
        changed = key.advance() || changed;
    changed_ = changed;
}

DeviceButton& KeyboardDevice::getButtonState(const KeyEnumeration& key) {
    return keys_.at(key.getOrdinal());
}

void KeyboardDevice::setKeyState(const KeyEnumeration& key, bool down) {
    // The record is updated first, even when the flag is already set.
    changed_ = getButtonState(key).setState(down) || changed_;
}

void KeyboardDevice::setKeyStateFromPoll(const KeyEnumeration& key, bool down) {
    changed_ = getButtonState(key).setStateFromPoll(down) || changed_;
}

} // namespace Quor::Input
