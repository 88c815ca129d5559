// The two functions through which the game hands the engine its subsystem factory and its
// application.
#pragma once

class EngineSubsystemFactory;
namespace Quor::Base {
class Application;
}

// Sets the window icon's resource id and returns a new factory; the caller deletes it.
EngineSubsystemFactory* createEngineSubsystemFactory();
// A new game application; the engine owns it.
Quor::Base::Application* createApplication();
