// Turns a key pressed under a modifier mask into the character it types, on a US layout.
// A few keys type the same character whatever the modifiers; the rest are looked up for
// the exact mask, and a mask that gives nothing is tried again without CONTROL, then ALT,
// then SHIFT, so CONTROL+A types "a" and SHIFT+CONTROL+A types "A".
#pragma once
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/ModifierMask.h"

#include <map>

namespace Quor::Interface {

class KeyCharacterMap {
public:
    KeyCharacterMap();

    // False, and character untouched, when the key types nothing under the mask.
    bool translate(ModifierMask mask, const Input::KeyEnumeration& key, char& character) const;

private:
    bool lookUp(ModifierMask mask, const Input::KeyEnumeration& key, char& character) const;

    std::map<const Input::KeyEnumeration*, char> anyMask_;
    std::map<ModifierMask, std::map<const Input::KeyEnumeration*, char>> byMask_;
};

} // namespace Quor::Interface
