// A keyboard fed by key events rather than by the hardware: it answers for the presses and
// releases received since its last render pass, which folds them into the keys held. A key
// released in that time stays held, and so down, until the next render pass.
#pragma once
#include "engine/input/Keyboard.h"

#include <set>

namespace Quor::Input {

class DeltaKeyboard : public Keyboard {
public:
    void onKeyPressed(const KeyEnumeration& key);
    void onKeyReleased(const KeyEnumeration& key);

    void render() override;

    bool hasChanged() const override { return !pressed_.empty() || !released_.empty(); }
    bool isDown(const KeyEnumeration& key) const override { return isHeld(key) || wasPressed(key); }
    bool isHeld(const KeyEnumeration& key) const override { return held_.count(&key) != 0; }
    bool hasKeyChanged(const KeyEnumeration& key) const override {
        return wasPressed(key) || wasReleased(key);
    }
    bool wasPressed(const KeyEnumeration& key) const override { return pressed_.count(&key) != 0; }
    bool wasReleased(const KeyEnumeration& key) const override {
        return released_.count(&key) != 0;
    }

private:
    std::set<const KeyEnumeration*> held_;
    std::set<const KeyEnumeration*> pressed_;
    std::set<const KeyEnumeration*> released_;
};

} // namespace Quor::Input
