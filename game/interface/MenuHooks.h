// What the menus' game commands ask of the application: start a random game, go back to the
// main menu, quit after a delay. The application fills these in when it starts; a hook left
// empty makes its command only close the menu.
#pragma once
#include <cstdint>
#include <functional>

namespace Vantor::Interface {

struct MenuHooks {
    // "Random One Player" and "Random Two Player": a game of every scenery and game type.
    std::function<void(uint32_t players)> startRandomGame;
    // "New Game": the main menu over a new demonstration game, in place of the match.
    std::function<void()> showMainMenu;
    // "Quit": the program ends after the delay (seconds) unless it is skipped.
    std::function<void(float delay)> quit;
};

// The one set of hooks of the program.
MenuHooks& menuHooks();

} // namespace Vantor::Interface
