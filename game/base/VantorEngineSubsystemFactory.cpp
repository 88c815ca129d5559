#include "game/base/VantorEngineSubsystemFactory.h"

#include "engine/input/InputSubsystem.h"

namespace Vantor::Base {

Quor::Base::Subsystem* VantorEngineSubsystemFactory::createInputSubsystem(Engine& engine) {
    Quor::Base::Subsystem* input = DefaultEngineSubsystemFactory::createInputSubsystem(engine);
    // The motion controller is left out when it can't be made.
    if (auto* devices = dynamic_cast<Quor::Input::InputSubsystem*>(input))
        devices->createDevice(Quor::Input::InputSubsystem::MOTION_CONTROLLER, nullptr);
    return input;
}

} // namespace Vantor::Base
