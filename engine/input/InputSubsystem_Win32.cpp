/*
 * Supplies the Win32 devices the base subsystem asks for. Each method hands over a bare new
 * object, which the base deletes; an exception from a device's constructor passes straight
 * through.
 */
#include "engine/input/InputSubsystem_Win32.h"

#include "engine/input/Keyboard_Win32.h"
#include "engine/input/MotionController_Win32.h"
#include "engine/input/Mouse_Win32.h"

namespace Quor::Input {

Mouse* InputSubsystem_Win32::createMouse(Quor::Graphics::SystemWindow* window) {
    return new Mouse_Win32(window);
}

Keyboard* InputSubsystem_Win32::createKeyboard(Quor::Graphics::SystemWindow* window) {
    return new Keyboard_Win32(window);
}

MotionController*
InputSubsystem_Win32::createMotionController(Quor::Graphics::SystemWindow* window) {
    return new MotionController_Win32(window);
}

} // namespace Quor::Input
