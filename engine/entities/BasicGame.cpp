/*
 * Guards the type of the level and handles the pause key ahead of the children's check pass, which
 * runs whether or not the clock is paused.
 */
#include "engine/entities/BasicGame.h"

#include "engine/entities/BasicLevel.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"

namespace Quor::Entities {

void BasicGame::setLevel(Level* level) {
    if (level && !dynamic_cast<BasicLevel*>(level))
        throw "Bad Level type, must be BasicLevel";
    DefaultGame::setLevel(level);
}

bool BasicGame::update() {
    auto* input = Input::InputSubsystem::ofEngine();
    Input::Keyboard* keyboard = input ? input->getKeyboard() : nullptr;
    if (keyboard && keyboard->wasPressed(Input::KeyEnumeration::P)) {
        Base::GameClock& clock = getClock();
        // The former scale is not kept: a clock at 0.5 pauses to 0 and resumes at 1.
        clock.setTimeScale(clock.getTimeScale() == 0.0f ? 1.0f : 0.0f);
    }
    return updateChildren();
}

} // namespace Quor::Entities
