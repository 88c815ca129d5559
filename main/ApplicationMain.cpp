#include "main/ApplicationMain.h"

#include "engine/base/Engine.h"
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/base/MainLoop.h"
#include "game/base/EngineHooks.h"

#include <memory>

int applicationMain(int argc, char** argv) {
    std::unique_ptr<EngineSubsystemFactory> factory(createEngineSubsystemFactory());
    Engine::setApplicationMaker(&createApplication);
    Engine::createInstance(*factory); // a failure deletes the factory on its way out
    factory.reset();                  // not needed after initialisation
    int result = runMainLoop(argc, argv);
    Engine::destroyInstance();
    return result;
}
