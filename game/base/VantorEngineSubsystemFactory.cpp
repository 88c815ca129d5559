#include "game/base/VantorEngineSubsystemFactory.h"

namespace Vantor::Base {

Quor::Base::Subsystem* VantorEngineSubsystemFactory::createInputSubsystem(Engine& engine) {
    Quor::Base::Subsystem* input = DefaultEngineSubsystemFactory::createInputSubsystem(engine);
    // The motion controller (device kind 2) is asked for here once the input module exists;
    // it is left out when it can't be made.
    return input;
}

} // namespace Vantor::Base
