#include "engine/input/MotionController_Win32.h"

namespace Quor::Input {

namespace {

using Platform::Host::JoystickId;
using Platform::Host::NO_JOYSTICK;
using Platform::Host::theJoysticks;

constexpr int BUTTONS = 2;
// A reading of 400 is one standard gravity.
constexpr float GRAVITY = 9.8f;
constexpr double ONE_GRAVITY_READING = 400.0;

float toAcceleration(int32_t raw) {
    return static_cast<float>(double(raw) * double(GRAVITY) / ONE_GRAVITY_READING);
}

} // namespace

// The host reads every controller as three axes ranged -1000 .. 1000 and two button bytes,
// so once a controller is open there is no format or range left to set.
MotionController_Win32::MotionController_Win32(Quor::Graphics::SystemWindow*)
    : MotionController(BUTTONS) {
    auto& joysticks = theJoysticks();
    if (!joysticks.initialize())
        throw "Can't create DirectInput8 object";
    const int count = joysticks.count();
    if (count < 0)
        throw "Couldn't find a motion controller device";
    // The last one that opens is kept; the first that fails ends the search.
    for (int i = 0; i < count; ++i) {
        JoystickId opened = joysticks.open(i);
        if (opened == NO_JOYSTICK)
            break;
        if (device_ != NO_JOYSTICK)
            joysticks.close(device_);
        device_ = opened;
    }
    if (device_ == NO_JOYSTICK)
        throw "Couldn't find or create Direct Input motion controller device";
}

MotionController_Win32::~MotionController_Win32() {
    if (device_ != NO_JOYSTICK)
        theJoysticks().close(device_);
}

void MotionController_Win32::update() {
    // A frame without a reading (the controller lost or unplugged) keeps the axes and both
    // states of the buttons.
    Platform::Host::JoystickState state;
    if (!theJoysticks().read(device_, state))
        return;
    x_ = toAcceleration(state.x);
    y_ = toAcceleration(state.y);
    z_ = toAcceleration(state.z);
    button(0).set((state.buttons[0] & 0x80) != 0);
    button(1).set((state.buttons[1] & 0x80) != 0);
}

} // namespace Quor::Input
