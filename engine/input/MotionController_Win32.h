// The motion controller on the last attached game controller that can be opened, read once
// per frame: three axes ranged -1000 .. 1000, where 400 is one standard gravity, and two
// buttons. Making it fails with a message text when there is no controller to read.
#pragma once
#include "engine/input/MotionController.h"
#include "engine/platform/host/Joysticks.h"

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Input {

class MotionController_Win32 : public MotionController {
public:
    // The window plays no part: the controller is read in the background too.
    explicit MotionController_Win32(Quor::Graphics::SystemWindow* window = nullptr);
    ~MotionController_Win32() override;
    MotionController_Win32(const MotionController_Win32&) = delete;
    MotionController_Win32& operator=(const MotionController_Win32&) = delete;

    void update() override;

    TVectorN<3, float> getAxes() const override { return TVectorN<3, float>(x_, y_, z_); }
    TVectorN<3, float> getAcceleration() const override { return getAxes(); }

private:
    Platform::Host::JoystickId device_ = Platform::Host::NO_JOYSTICK;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
};

} // namespace Quor::Input
