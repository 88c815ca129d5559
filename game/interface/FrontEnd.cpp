/*
 * Looks the front end up afresh on each call by casting the engine's application, so nothing is
 * cached.
 */
#include "game/interface/FrontEnd.h"

#include "engine/base/Application.h"
#include "engine/base/Engine.h"

namespace Vantor::Interface {

FrontEnd* FrontEnd::get() {
    Engine* engine = Engine::getInstance();
    return engine ? dynamic_cast<FrontEnd*>(engine->getApplication()) : nullptr;
}

} // namespace Vantor::Interface
