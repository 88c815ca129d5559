// What the menus and dialogs ask of the application that shows them: a new game, the main
// menu again, the end of the program. The game's application is the one; it stands above
// the menus it opens, so they reach it only through this.
#pragma once

namespace Vantor::Base {
class GameFactory;
}

namespace Vantor::Interface {

class FrontEnd {
public:
    // The engine's application when it is a front end; null otherwise (in tests, another).
    static FrontEnd* get();

    // Takes the factory over.
    virtual void startNewGame(Base::GameFactory* factory) = 0;
    virtual bool showMainMenu() = 0;
    virtual void quit(float delay) = 0;

protected:
    ~FrontEnd() = default;
};

} // namespace Vantor::Interface
