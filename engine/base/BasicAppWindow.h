// The application's top-level window on the desktop of the engine's window: the parent of
// every window and dialog of the game.
#pragma once
#include "engine/interface/ParentWindow.h"

namespace Quor::Base {

class BasicAppWindow : public Quor::Interface::ParentWindow {
public:
    BasicAppWindow(Quor::Interface::Desktop* desktop, bool)
        : Component(desktop), ParentWindow(desktop) {}
};

} // namespace Quor::Base
