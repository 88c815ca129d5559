/*
 * One class serves both menus: the constructor picks the label and id tables, and from then on the
 * component id of a button is its command. A button's change arrives in notify, which passes known
 * ids to runCommand. That either acts through the FrontEnd and destroys the menu, or opens a
 * sub-dialog and leaves the menu alive to hear of its end. Since the menu may be gone after a
 * command, the code returns straight away.
 */
#include "game/interface/MainMenu.h"

#include "engine/input/KeyEnumeration.h"
#include "engine/interface/Component.h"
#include "engine/interface/ParentWindow.h"
#include "engine/std/Subject.h"
#include "game/config/SoundCue.h"
#include "game/config/SoundCues.h"
#include "game/entities/CustomGame.h"
#include "game/entities/TDefaultGameFactory.h"
#include "game/interface/CreditDialog.h"
#include "game/interface/CustomGameDialog.h"
#include "game/interface/FrontEnd.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/SettingsDialog.h"

#include <memory>

namespace Vantor::Interface {

namespace {

const char* const MAIN_LABELS[] = {"Choose Game", "Random One Player", "Random Two Player",
                                   "Settings",    "Credits",           "Hall of Fame",
                                   "Quit"};
// Runs parallel to the labels: entry i of both tables describes the same button, so they must be
// changed together.
const int MAIN_IDS[] = {
    MainMenu::CHOOSE_GAME, MainMenu::RANDOM_ONE_PLAYER, MainMenu::RANDOM_TWO_PLAYER,
    MainMenu::SETTINGS,    MainMenu::CREDITS,           MainMenu::HALL_OF_FAME,
    MainMenu::QUIT};
const char* const IN_GAME_LABELS[] = {"Resume Game", "New Game", "Settings", "Quit"};
const int IN_GAME_IDS[] = {MainMenu::RESUME_GAME, MainMenu::NEW_GAME, MainMenu::SETTINGS,
                           MainMenu::QUIT};

// The counts come from the id tables, so each label table needs at least as many entries.
constexpr int MAIN_COUNT = int(sizeof MAIN_IDS / sizeof MAIN_IDS[0]);
constexpr int IN_GAME_COUNT = int(sizeof IN_GAME_IDS / sizeof IN_GAME_IDS[0]);

Quor::Interface::Window* makeCustomGameDialog(Quor::Interface::Desktop* desktop) {
    return new CustomGameDialog(desktop);
}
Quor::Interface::Window* makeSettingsDialog(Quor::Interface::Desktop* desktop) {
    return new SettingsDialog(desktop);
}
Quor::Interface::Window* makeCreditDialog(Quor::Interface::Desktop* desktop) {
    return new CreditDialog(desktop);
}

} // namespace

MainMenu::MainMenu(bool inGame, Quor::Interface::ParentWindow* parent)
    : Component(parent->getDesktop()),
      Menu(parent, inGame ? IN_GAME_LABELS : MAIN_LABELS, inGame ? IN_GAME_IDS : MAIN_IDS,
           inGame ? IN_GAME_COUNT : MAIN_COUNT) {
    // The id by which a game finds out that its window already holds a menu.
    setId(MENU_ID);
    // Only the main menu gives up its cancel key; the in-game menu keeps the one it inherits, so
    // that it can be closed from the keyboard.
    if (!inGame)
        setCancelKey(Quor::Input::KeyEnumeration::UNKNOWN);
}

void MainMenu::notify(Quor::Std::Subject* subject, int event) {
    // Runs first so that the inherited sub-dialog handling is finished before this menu shows or
    // destroys itself.
    Menu::notify(subject, event);
    if (event == Quor::Std::Subject::EVENT_DELETED) {
        // The hall of fame's end shows the menu again (the nesting dialog already did, when
        // it was this menu's sub-dialog).
        if (dynamic_cast<HallOfFameDialog*>(subject) || dynamic_cast<CreditDialog*>(subject))
            show();
        // An accepted custom game has started its game: the menu's work is done.
        if (auto* custom = dynamic_cast<CustomGameDialog*>(subject))
            if (custom->isAccepted())
                destroy();
        // A deleted subject is never treated as a button press, even if its id equals a command.
        return;
    }
    if (event != Quor::Std::Subject::EVENT_CHANGED)
        return;
    auto* component = dynamic_cast<Quor::Interface::Component*>(subject);
    if (!component)
        return;
    // Lets through only the ids of the commands, so changes of other components are ignored.
    switch (component->getId()) {
    case RANDOM_ONE_PLAYER:
    case RANDOM_TWO_PLAYER:
    case CHOOSE_GAME:
    case RESUME_GAME:
    case NEW_GAME:
    case SETTINGS:
    case CREDITS:
    case HALL_OF_FAME:
    case QUIT:
        runCommand(component->getId());
        return;
    default:
        return;
    }
}

// Each command that ends the menu destroys it last, after the application has been asked. Without
// a front end the request is skipped, but the menu still closes.
void MainMenu::runCommand(int command) {
    FrontEnd* app = FrontEnd::get();
    switch (command) {
    case QUIT:
        Config::playSoundCue(Config::SoundCues::QUITTER);
        if (app)
            app->quit(QUIT_DELAY);
        destroy();
        return;
    case NEW_GAME:
        if (app)
            app->showMainMenu();
        destroy();
        return;
    case RANDOM_ONE_PLAYER:
    case RANDOM_TWO_PLAYER:
        // The factory is created only when there is an application to take it over, so none is
        // left without an owner.
        if (app)
            app->startNewGame(new Base::TDefaultGameFactory<Entities::CustomGame>(
                command == RANDOM_ONE_PLAYER ? 1u : 2u));
        destroy();
        return;
    case RESUME_GAME:
        destroy();
        return;
    case CHOOSE_GAME:
        // The menu is not destroyed here: it has to receive the dialog's deletion to learn whether
        // the choices were accepted. A null cue means no sound.
        openSubdialog(makeCustomGameDialog(getDesktop()), nullptr);
        return;
    case SETTINGS:
        openSubdialog(makeSettingsDialog(getDesktop()), nullptr);
        return;
    case CREDITS:
        openSubdialog(makeCreditDialog(getDesktop()), Config::SoundCues::THANKS_FOR_ASKING);
        return;
    case HALL_OF_FAME:
        openSubdialog(new HallOfFameDialog(getDesktop()), Config::SoundCues::EVERYONES_A_WINNER);
        return;
    default:
        return;
    }
}

void MainMenu::openSubdialog(Quor::Interface::Window* dialog, const char* cue) {
    if (!dialog)
        return;
    // Nothing is lost when the menu can't take it (one is open already, or no parent).
    std::unique_ptr<Quor::Interface::Window> held(dialog);
    spawnSubdialog(dialog);
    // Ownership is given up only after the call has returned; if it throws, the dialog is freed
    // and no sound plays.
    held.release();
    if (cue)
        Config::playSoundCue(cue);
}

} // namespace Vantor::Interface
