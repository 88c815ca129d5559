#include "engine/base/Application.h"

namespace Quor::Base {

void Application::advanceTime(float seconds) {
    clock_.advance(seconds);
    // The current game's clock advances here too once games exist.
}

} // namespace Quor::Base
