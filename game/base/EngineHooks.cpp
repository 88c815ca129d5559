#include "game/base/EngineHooks.h"

#include "engine/platform/win32/ProcessGlobals.h"
#include "game/base/Application.h"
#include "game/base/VantorEngineSubsystemFactory.h"

EngineSubsystemFactory* createEngineSubsystemFactory() {
    Quor::Platform::Win32::setIconId(101);
    return new Vantor::Base::VantorEngineSubsystemFactory;
}

Quor::Base::Application* createApplication() { return new Vantor::Base::Application; }
