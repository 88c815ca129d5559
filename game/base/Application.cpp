#include "game/base/Application.h"

namespace Vantor::Base {

bool Application::initialize() {
    bool result = BasicApplication::initialize();
    // The game's own set-up (settings, splash screens, main menu, demonstration game)
    // follows here.
    return result;
}

bool Application::shutdown() {
    // The game's settings manager is shut down (saving "Settings.xml") here first.
    return DefaultApplication::shutdown();
}

} // namespace Vantor::Base
