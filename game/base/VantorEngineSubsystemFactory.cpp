#include "game/base/VantorEngineSubsystemFactory.h"

#include "engine/input/InputSubsystem.h"

namespace Vantor::Base {

Quor::Base::Subsystem* VantorEngineSubsystemFactory::createInputSubsystem(Engine& engine) {
    Quor::Base::Subsystem* input = DefaultEngineSubsystemFactory::createInputSubsystem(engine);
    // The motion controller is left out when it can't be made. It is made when first asked
    // for (a player of that style in the settings) or after the first frame.
    if (auto* devices = dynamic_cast<Quor::Input::InputSubsystem*>(input))
        devices->deferMotionController(nullptr);
    return input;
}

} // namespace Vantor::Base
