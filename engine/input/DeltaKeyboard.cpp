#include "engine/input/DeltaKeyboard.h"

namespace Quor::Input {

void DeltaKeyboard::onKeyPressed(const KeyEnumeration& key) {
    pressed_.insert(&key);
    released_.erase(&key);
}

void DeltaKeyboard::onKeyReleased(const KeyEnumeration& key) {
    released_.insert(&key);
    pressed_.erase(&key);
}

void DeltaKeyboard::render() {
    for (const KeyEnumeration* key : released_)
        held_.erase(key);
    held_.insert(pressed_.begin(), pressed_.end());
    pressed_.clear();
    released_.clear();
}

} // namespace Quor::Input
