/*
 * Folds the modifier keys that are down into one bit mask; with none down it is 0.
 */
#include "engine/input/Keyboard.h"

namespace Quor::Input {

uint32_t modifierMask(const Keyboard& keyboard) {
    uint32_t mask = 0;
    // CONTROL and SHIFT down give 2 | 8 = 10.
    for (const KeyEnumeration* key : KeyEnumeration::getModifierKeys())
        if (keyboard.isDown(*key))
            mask |= 1u << key->getModifier();
    return mask;
}

} // namespace Quor::Input
