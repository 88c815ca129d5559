/*
 * Creates at most one mouse, one keyboard and one motion controller, owns them, and enters them in
 * the update list. The motion controller can be put off: deferMotionController only records the
 * request and its window, and the next postRender, getMotionController or getDevices call tries to
 * make it.
 */
#include "engine/input/InputSubsystem.h"

#include "engine/base/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MotionController.h"
#include "engine/input/Mouse.h"

namespace Quor::Input {

InputSubsystem::InputSubsystem() : Subsystem("Input Subsystem") {}

InputSubsystem* InputSubsystem::ofEngine() {
    Engine* engine = Engine::getInstance();
    return engine ? dynamic_cast<InputSubsystem*>(engine->getInputSubsystem()) : nullptr;
}

InputSubsystem::~InputSubsystem() {
    // Each device leaves the update list before it is deleted, so the list is not left with a
    // dangling pointer.
    for (InputDevice* device : devices_) {
        getUpdateList().remove(device);
        delete device;
    }
    devices_.clear();
}

MotionController* InputSubsystem::createMotionController(Quor::Graphics::SystemWindow*) {
    return nullptr;
}

// Gives the device's index in devices_, or -1 when the kind is unknown, already present or could
// not be made.
int InputSubsystem::createDevice(int kind, Quor::Graphics::SystemWindow* window) {
    switch (kind) {
    case MOUSE: {
        if (mouse_)
            return -1;
        Mouse* mouse = createMouse(window);
        if (!mouse)
            return -1;
        mouse_ = mouse;
        return addDevice(mouse);
    }
    case KEYBOARD: {
        if (keyboard_)
            return -1;
        Keyboard* keyboard = createKeyboard(window);
        if (!keyboard)
            return -1;
        keyboard_ = keyboard;
        return addDevice(keyboard);
    }
    case MOTION_CONTROLLER: {
        // An explicit request cancels a pending deferral, even when it then fails.
        motionControllerDeferred_ = false;
        if (motionController_)
            return -1;
        MotionController* controller = nullptr;
        try {
            controller = createMotionController(window);
        } catch (...) {
            // The engine runs without a motion controller.
            return -1;
        }
        if (!controller)
            return -1;
        motionController_ = controller;
        return addDevice(controller);
    }
    default:
        return -1;
    }
}

void InputSubsystem::deferMotionController(Quor::Graphics::SystemWindow* window) {
    if (motionController_)
        return;
    motionControllerDeferred_ = true;
    motionControllerWindow_ = window;
}

void InputSubsystem::makeDeferredMotionController() {
    if (!motionControllerDeferred_)
        return;
    motionControllerDeferred_ = false;
    // The result is dropped: a failed attempt leaves no controller and is not repeated until
    // someone defers or creates one again.
    createDevice(MOTION_CONTROLLER, motionControllerWindow_);
}

void InputSubsystem::postRender() {
    Subsystem::postRender();
    makeDeferredMotionController();
}

MotionController* InputSubsystem::getMotionController() {
    makeDeferredMotionController();
    return motionController_;
}

const std::vector<InputDevice*>& InputSubsystem::getDevices() {
    makeDeferredMotionController();
    return devices_;
}

int InputSubsystem::addDevice(InputDevice* device) {
    // The index stays valid because devices are only appended until the destructor clears the
    // list.
    const int index = static_cast<int>(devices_.size());
    devices_.push_back(device);
    getUpdateList().add(device, false);
    return index;
}

} // namespace Quor::Input
