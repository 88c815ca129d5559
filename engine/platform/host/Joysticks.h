// The host's game controllers: the attached joysticks, read as three axes ranged -1000 to
// 1000 and two button bytes (bit 7 set while down). Reading works whether or not the window
// has the focus.
#pragma once
#include <cstdint>

namespace Quor::Platform::Host {

using JoystickId = uint32_t;
constexpr JoystickId NO_JOYSTICK = 0;

struct JoystickState {
    int32_t x = 0; // -1000 .. 1000; an axis the device lacks reads 0
    int32_t y = 0;
    int32_t z = 0;
    uint8_t buttons[2] = {0, 0}; // 0x80 while down
};

class Joysticks {
public:
    virtual ~Joysticks() = default;
    // Brings joystick support up; false when it can't be had.
    virtual bool initialize() = 0;
    // The attached devices, in the system's order; -1 when they can't be listed.
    virtual int count() = 0;
    // Opens the device at that place in the order; NO_JOYSTICK on failure.
    virtual JoystickId open(int index) = 0;
    virtual void close(JoystickId joystick) = 0;
    // The device's state now; false (and out untouched) when it is gone or can't be read.
    virtual bool read(JoystickId joystick, JoystickState& out) = 0;
};

// Scales a raw axis value (-32768 .. 32767) to the range -1000 .. 1000, rounding.
int32_t scaleJoystickAxis(int32_t raw);

// The joysticks in use: SDL's, unless a test installed others.
Joysticks& theJoysticks();
// Installs joysticks (not owned); nullptr puts the system ones back.
void installJoysticks(Joysticks* joysticks);

} // namespace Quor::Platform::Host
