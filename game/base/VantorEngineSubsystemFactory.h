// The game's subsystem factory: the engine's standard set, with the motion controller
// added to the input devices when one can be made.
#pragma once
#include "engine/base/DefaultEngineSubsystemFactory.h"

namespace Vantor::Base {

class VantorEngineSubsystemFactory : public DefaultEngineSubsystemFactory {
public:
    Quor::Base::Subsystem* createInputSubsystem(Engine& engine) override;
};

} // namespace Vantor::Base
