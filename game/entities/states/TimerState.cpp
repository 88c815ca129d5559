/*
 * Adds the application clock's step to the elapsed time at every update and hands over to the
 * successor once the duration is reached, or sooner on a click or ENTER while the state is
 * skippable.
 */
#include "game/entities/states/TimerState.h"

#include "engine/base/Application.h"
#include "engine/base/Engine.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"
#include "game/entities/states/Clicks.h"

namespace Vantor::Entities {

namespace {

bool enterPressed() {
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    Quor::Input::Keyboard* keyboard = input ? input->getKeyboard() : nullptr;
    return keyboard && keyboard->wasPressed(Quor::Input::KeyEnumeration::ENTER);
}

} // namespace

State* TimerState::update() {
    Engine* engine = Engine::getInstance();
    Quor::Base::Application* application = engine ? engine->getApplication() : nullptr;
    // Without an application no time is added, but a click or ENTER can still end the state.
    if (application)
        elapsed_ += application->getClock().step;
    if (elapsed_ >= duration_)
        return releaseNext();
    if (skippable_ && (clickedThisFrame() || enterPressed()))
        return releaseNext();
    return this;
}

} // namespace Vantor::Entities
