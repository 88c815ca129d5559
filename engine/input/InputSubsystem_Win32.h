// The input subsystem on the system's mouse, keyboard and game controllers.
#pragma once
#include "engine/input/InputSubsystem.h"

namespace Quor::Input {

class InputSubsystem_Win32 : public InputSubsystem {
protected:
    Mouse* createMouse(Quor::Graphics::SystemWindow* window) override;
    Keyboard* createKeyboard(Quor::Graphics::SystemWindow* window) override;
    MotionController* createMotionController(Quor::Graphics::SystemWindow* window) override;
};

} // namespace Quor::Input
