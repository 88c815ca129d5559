/*
 * Defines the engine's two creation functions in the global namespace, as the header declares
 * them, each returning a fresh object.
 */
#include "game/base/EngineHooks.h"

#include "engine/graphics/SystemWindow.h"
#include "game/base/Application.h"
#include "game/base/VantorEngineSubsystemFactory.h"

EngineSubsystemFactory* createEngineSubsystemFactory() {
    Quor::Graphics::SystemWindow::setIconId(101);
    return new Vantor::Base::VantorEngineSubsystemFactory;
}

Quor::Base::Application* createApplication() { return new Vantor::Base::Application; }
