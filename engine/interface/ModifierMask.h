// The modifier keys held during a key event: bit n is set while the modifier key whose
// modifier number is n is down (CONTROL 1, ALT 2, SHIFT 3, so the values 2, 4 and 8).
#pragma once
#include <cstdint>

namespace Quor::Interface {

class ModifierMask {
public:
    static constexpr int CONTROL_BIT = 1;
    static constexpr int ALT_BIT = 2;
    static constexpr int SHIFT_BIT = 3;
    static constexpr uint32_t CONTROL = 1u << CONTROL_BIT;
    static constexpr uint32_t ALT = 1u << ALT_BIT;
    static constexpr uint32_t SHIFT = 1u << SHIFT_BIT;

    constexpr ModifierMask() = default;
    constexpr explicit ModifierMask(uint32_t bits) : bits_(bits) {}

    constexpr uint32_t getBits() const { return bits_; }
    void set(int bit, bool on) {
        if (on)
            bits_ |= 1u << bit;
        else
            bits_ &= ~(1u << bit);
    }

    bool isControl() const { return (bits_ & CONTROL) != 0; }
    bool isAlt() const { return (bits_ & ALT) != 0; }
    bool isShift() const { return (bits_ & SHIFT) != 0; }
    void setControl(bool on) { set(CONTROL_BIT, on); }
    void setAlt(bool on) { set(ALT_BIT, on); }
    void setShift(bool on) { set(SHIFT_BIT, on); }

    friend constexpr bool operator==(ModifierMask a, ModifierMask b) { return a.bits_ == b.bits_; }
    friend constexpr bool operator!=(ModifierMask a, ModifierMask b) { return a.bits_ != b.bits_; }
    // Masks key a table by their value.
    friend constexpr bool operator<(ModifierMask a, ModifierMask b) { return a.bits_ < b.bits_; }

private:
    uint32_t bits_ = 0;
};

} // namespace Quor::Interface
