// The game's application object, "Vantor" (version "v1.0"), made by the engine through
// createApplication (EngineHooks.h). It runs the top-level states: the maker's splash screen,
// the main splash screen, the main menu over a disabled demonstration game, the player
// dialogs a new match needs, the match, and the short wait before the program ends. It owns
// its current state and, through its base, the current game.
//
// The menus call startNewGame ("Random One Player", "Random Two Player"), showMainMenu ("New
// Game") and quit ("Quit"). A game that can't start is reported as "Error starting level."
// in the fatal dialog, which stays in front of whatever the states open; closing it ends the
// program. Shutting down saves "Settings.xml" once.
#pragma once
#include "engine/base/BasicApplication.h"
#include "game/interface/FrontEnd.h"

#include <string>

namespace Vantor::Entities {
class Game;
class State;
} // namespace Vantor::Entities

namespace Vantor::Base {

class GameFactory;

class Application : public Quor::Base::BasicApplication, public Interface::FrontEnd {
public:
    static constexpr const char* NAME = "Vantor";
    static constexpr const char* VERSION = "v1.0";
    static constexpr const char* MAKER_SPLASH = "Levels/MRVSplashScreen.bmp";
    static constexpr const char* MAIN_SPLASH = "Levels/MainSplashScreen.bmp";
    static constexpr float SPLASH_SECONDS = 8.0f;
    static constexpr const char* START_ERROR = "Error starting level.";

    // Makes the game of its factory and starts it, then stays for the whole match.
    class StartGameState;

    Application();
    // Deletes the current state without its exit.
    ~Application() override;

    const std::string& getVersion() const { return version_; }
    Entities::State* getState() const { return state_; }

    // The base's (window, scene, default font), then the cursor hidden, the game's settings
    // loaded, and the front end started with the maker's splash screen; the demonstration
    // game behind it starts in the second check pass, so the first frame is the splash alone.
    bool initialize() override;
    // Saves the game's settings, then the base's; runs twice at shut-down (directly and from
    // the application's kill), the second run finding nothing to do.
    bool shutdown() override;
    // The game's settings, saved as they are now.
    void saveBeforeAbruptEnd() override;
    // The base's check pass, the demonstration game's start when it is due, then the
    // top-level state's update and hand-over.
    bool update() override;

    // The switching rule; the application owns the state from here on.
    void setState(Entities::State* state);
    // Adds the game to the entity tree and starts it. On failure the game is destroyed and
    // "Error starting level." shown, and the previous game stays; otherwise it becomes the
    // current game (disabled when it is a demonstration) and the previous one is destroyed.
    bool startGame(Entities::Game* game);
    // The state, then a new demonstration game of two players behind it. The game that ran
    // before ends even when the demonstration can't start.
    bool startFrontEnd(Entities::State* state);
    // The main menu over a new demonstration game.
    bool showMainMenu() override;
    // The program ends once the delay has passed, or earlier when the wait is skipped.
    void quit(float delay) override;
    // A player dialog for each slot without a live default player or whose player asks for
    // its settings, in slot order, then the game of the factory (owned from here on).
    void startNewGame(GameFactory* factory) override;

private:
    // Keeps the fatal dialog, when one is open, in front of the windows a state opened.
    void keepErrorInFront();

    Entities::State* state_ = nullptr;
    std::string version_ = VERSION;
    // The demonstration game of the front end's first start, until a game starts.
    bool demoPending_ = false;
    bool firstCheckPassDone_ = false;
    bool soundsLoaded_ = false;
};

} // namespace Vantor::Base
