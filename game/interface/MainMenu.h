// The game's menus, in two forms chosen when it is made.
//
// The main menu ("Choose Game", "Random One Player", "Random Two Player", "Settings",
// "Credits", "Hall of Fame", "Quit") is opened by the application's menu state over the
// demonstration game; neither ENTER nor ESCAPE does anything on it.
//
// The in-game menu ("Resume Game", "New Game", "Settings", "Quit") is opened by a running
// game on ESCAPE when its application window holds no window with the id MENU_ID (321); the
// game observes it and goes on when it is deleted. ESCAPE over it closes it as "Resume Game"
// does.
//
// The commands: "Random One Player" and "Random Two Player" hand the application a factory of
// custom games of every scenery and game type (Application::startNewGame), "New Game" returns
// to the main menu (Application::showMainMenu) and "Quit" plays "Quitter" and has the program
// end 0.55 s later (Application::quit); each of them and "Resume Game" closes the menu. "Hall
// of Fame" opens the hall of fame as the menu's sub-dialog and plays "EveryonesaWinner",
// "Credits" the credits with "ThanksForAsking", "Settings" the settings dialog, "Choose Game"
// the custom-game dialog; the menu hides meanwhile and comes back when it closes, but for an
// accepted custom-game dialog, which has started its game: the menu then closes.
#pragma once
#include "game/interface/Menu.h"

namespace Vantor::Interface {

class MainMenu : public Menu {
public:
    static constexpr int MENU_ID = 321;
    enum Command : int {
        RANDOM_ONE_PLAYER = 322,
        RANDOM_TWO_PLAYER = 323,
        CHOOSE_GAME = 324,
        RESUME_GAME = 325,
        NEW_GAME = 326,
        SETTINGS = 327,
        CREDITS = 328,
        HALL_OF_FAME = 329,
        QUIT = 331,
    };
    // The wait between "Quit" and the end of the program.
    static constexpr float QUIT_DELAY = 0.55f;

    // The main menu (inGame false) or the in-game menu, at the front of the parent.
    MainMenu(bool inGame, Quor::Interface::ParentWindow* parent);

    // The nesting dialog's handling first; then a sub-dialog's end or a button's command.
    void notify(Quor::Std::Subject* subject, int event) override;

private:
    // Each may destroy the menu: nothing may touch it after they return.
    void runCommand(int command);
    void openSubdialog(Quor::Interface::Window* dialog, const char* cue);
};

} // namespace Vantor::Interface
