// The input subsystem: it makes and owns the engine's input devices (always a mouse and a
// keyboard, optionally a motion controller) and steps them, in the order they were made,
// through its update list.
#pragma once
#include "engine/base/Subsystem.h"

#include <vector>

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Input {

class InputDevice;
class Keyboard;
class MotionController;
class Mouse;

class InputSubsystem : public Quor::Base::Subsystem {
public:
    enum DeviceKind { MOUSE = 0, KEYBOARD = 1, MOTION_CONTROLLER = 2 };

    InputSubsystem();
    // Takes each device out of the update list and deletes it, in the order they were made.
    ~InputSubsystem() override;

    // The running engine's input subsystem; null without an engine, or when its input
    // subsystem is of another kind.
    static InputSubsystem* ofEngine();

    // Makes a device of the kind (0 mouse, 1 keyboard, 2 motion controller) for the window
    // (none while the engine has no window yet). The result is the device's index in the
    // device list, or -1 for a kind that exists already, an unknown kind, or a motion
    // controller that can't be made (whatever it throws).
    int createDevice(int kind, Quor::Graphics::SystemWindow* window);

    // The motion controller is made when it is first asked for, or at the end of the
    // frame, whichever comes first: the system's joystick start then never holds up the
    // first picture. Made as createDevice makes it, and left out the same way.
    void deferMotionController(Quor::Graphics::SystemWindow* window);

    // The rest of the step, then a deferred motion controller.
    void postRender() override;

    Mouse* getMouse() const { return mouse_; }
    Keyboard* getKeyboard() const { return keyboard_; }
    // These three make a deferred motion controller first.
    MotionController* getMotionController();
    bool hasMotionController() { return getMotionController() != nullptr; }
    const std::vector<InputDevice*>& getDevices();
    // The motion controller when it has been made; a deferred one, not yet read, has had no
    // press.
    MotionController* getMadeMotionController() const { return motionController_; }

protected:
    virtual Mouse* createMouse(Quor::Graphics::SystemWindow* window) = 0;
    virtual Keyboard* createKeyboard(Quor::Graphics::SystemWindow* window) = 0;
    // None here: a platform that has motion controllers makes one.
    virtual MotionController* createMotionController(Quor::Graphics::SystemWindow* window);

private:
    int addDevice(InputDevice* device);
    void makeDeferredMotionController();

    std::vector<InputDevice*> devices_;
    Mouse* mouse_ = nullptr;
    Keyboard* keyboard_ = nullptr;
    MotionController* motionController_ = nullptr;
    bool motionControllerDeferred_ = false;
    Quor::Graphics::SystemWindow* motionControllerWindow_ = nullptr;
};

} // namespace Quor::Input
