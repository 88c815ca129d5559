// A keyboard that keeps one record per key, indexed by the key's ordinal, fed by messages
// and by polling through its subclasses.
#pragma once
#include "engine/input/DeviceButton.h"
#include "engine/input/Keyboard.h"

#include <vector>

namespace Quor::Input {

class KeyboardDevice : public Keyboard {
public:
    KeyboardDevice();

    // Every key record advances; the changed flag tells whether a queued message changed one.
    void postRender() override;

    bool hasChanged() const override { return changed_; }
    bool isDown(const KeyEnumeration& key) const override { return record(key).isDown(); }
    bool isHeld(const KeyEnumeration& key) const override { return record(key).wasDown(); }
    bool hasKeyChanged(const KeyEnumeration& key) const override {
        return record(key).hasChanged();
    }
    bool wasPressed(const KeyEnumeration& key) const override { return record(key).wasPressed(); }
    bool wasReleased(const KeyEnumeration& key) const override { return record(key).wasReleased(); }

    // Throws std::out_of_range for a key outside the records.
    DeviceButton& getButtonState(const KeyEnumeration& key);
    const DeviceButton& getButtonState(const KeyEnumeration& key) const { return record(key); }

protected:
    // The message and the poll path of one key; the result is ORed into the changed flag.
    void setKeyState(const KeyEnumeration& key, bool down);
    void setKeyStateFromPoll(const KeyEnumeration& key, bool down);

private:
    const DeviceButton& record(const KeyEnumeration& key) const {
        return keys_.at(key.getOrdinal());
    }

    bool changed_ = false;
    std::vector<DeviceButton> keys_;
};

} // namespace Quor::Input
