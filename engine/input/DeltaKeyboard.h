// A keyboard fed by key events rather than by the hardware: it answers for the presses and
// releases received since its last render pass, which folds them into the keys held. A key
// released in that time stays held, and so down, until the next render pass.
#pragma once
#include "engine/input/Keyboard.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor::Input {

class DeltaKeyboard : public Keyboard {
public:
    DeltaKeyboard();

    void onKeyPressed(const KeyEnumeration& key);
    void onKeyReleased(const KeyEnumeration& key);

    void render() override;

    bool hasChanged() const override { return changedKeys_ != 0; }
    bool isDown(const KeyEnumeration& key) const override { return isHeld(key) || wasPressed(key); }
    bool isHeld(const KeyEnumeration& key) const override { return has(key, HELD); }
    bool hasKeyChanged(const KeyEnumeration& key) const override {
        return wasPressed(key) || wasReleased(key);
    }
    bool wasPressed(const KeyEnumeration& key) const override { return has(key, PRESSED); }
    bool wasReleased(const KeyEnumeration& key) const override { return has(key, RELEASED); }

private:
    enum : uint8_t { HELD = 1, PRESSED = 2, RELEASED = 4 };

    bool has(const KeyEnumeration& key, uint8_t flag) const {
        return (keys_[key.getOrdinal()] & flag) != 0;
    }
    void mark(const KeyEnumeration& key, uint8_t set, uint8_t cleared);

    // By key ordinal, every key of the engine: a keyboard allocates nothing as keys come.
    std::vector<uint8_t> keys_;
    // Keys pressed or released since the last render pass.
    size_t changedKeys_ = 0;
};

} // namespace Quor::Input
