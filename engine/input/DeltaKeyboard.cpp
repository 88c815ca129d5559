/*
 * Key events set flags in one byte per key, and render folds them into HELD: a held key that is
 * released goes from 1 to 5, then to 0.
 */
#include "engine/input/DeltaKeyboard.h"

namespace Quor::Input {

DeltaKeyboard::DeltaKeyboard() : keys_(KeyEnumeration::values().size(), 0) {}

void DeltaKeyboard::mark(const KeyEnumeration& key, uint8_t set, uint8_t cleared) {
    uint8_t& state = keys_[key.getOrdinal()];
    // Counts a key once, however many events it gets before the next render.
    if (!(state & (PRESSED | RELEASED)))
        ++changedKeys_;
    state = uint8_t((state & ~cleared) | set);
}

void DeltaKeyboard::onKeyPressed(const KeyEnumeration& key) { mark(key, PRESSED, RELEASED); }

void DeltaKeyboard::onKeyReleased(const KeyEnumeration& key) { mark(key, RELEASED, PRESSED); }

void DeltaKeyboard::render() {
    if (changedKeys_ == 0)
        return;
    for (uint8_t& state : keys_) {
        // mark never leaves PRESSED and RELEASED set together, so at most one of these two steps
        // applies.
        if (state & RELEASED)
            state = uint8_t(state & ~HELD);
        if (state & PRESSED)
            state = uint8_t(state | HELD);
        state = uint8_t(state & HELD);
    }
    changedKeys_ = 0;
}

} // namespace Quor::Input
