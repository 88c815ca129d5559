/*
 * Tells whether a press arrived in this frame, from the mouse or from a motion controller; a
 * missing engine or input subsystem counts as no press.
 */
#include "game/entities/Clicks.h"

#include "engine/base/Engine.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/MotionController.h"
#include "engine/input/Mouse.h"

namespace Vantor::Entities {

bool clickedThisFrame() {
    Engine* engine = Engine::getInstance();
    auto* input =
        engine ? dynamic_cast<Quor::Input::InputSubsystem*>(engine->getInputSubsystem()) : nullptr;
    if (!input)
        return false;
    if (Quor::Input::Mouse* mouse = input->getMouse()) {
        const int buttons = mouse->getButtonCount();
        // Only buttons 0 and 1 count, and a mouse with a single button is asked for that one
        // alone.
        for (int i = 0; i < 2 && i < buttons; ++i)
            if (mouse->getButton(i).wasPressed())
                return true;
    }
    return input->hasMotionController() && input->getMotionController()->wasAnyButtonPressed();
}

} // namespace Vantor::Entities
