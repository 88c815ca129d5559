#include "game/entities/states/Clicks.h"

#include "engine/input/InputSubsystem.h"
#include "engine/input/MotionController.h"
#include "engine/input/Mouse.h"

namespace Vantor::Entities {

bool clickedThisFrame() {
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    if (!input)
        return false;
    if (Quor::Input::Mouse* mouse = input->getMouse()) {
        const int buttons = mouse->getButtonCount();
        for (int i = 0; i < 2 && i < buttons; ++i)
            if (mouse->getButton(i).wasPressed())
                return true;
    }
    // A controller not yet made has not been read: it had no press, and asking makes none.
    Quor::Input::MotionController* controller = input->getMadeMotionController();
    return controller && controller->wasAnyButtonPressed();
}

} // namespace Vantor::Entities
