// The front end's windows that a game in play opens: the in-game menu on ESCAPE and, at a
// match's end, the hall of fame with the match's results. The menus and dialogs stand above
// the games, so the front end installs its windows here (the game's application does when it
// is made); while none are installed, a game opens none.
#pragma once
#include <memory>

namespace Quor::Interface {
class Desktop;
class ParentWindow;
class Window;
} // namespace Quor::Interface

namespace Quor::Std {
class Subject;
}

namespace Vantor {
class GameType;
}

namespace Vantor::Config {
class HighScore;
}

namespace Vantor::Entities {

class GameWindows {
public:
    // The installed windows; null when none are.
    static GameWindows* get();
    // Not owned; they stay until others are installed.
    static void install(GameWindows* windows);

    // The window holds the in-game menu already.
    virtual bool hasInGameMenu(Quor::Interface::ParentWindow& window) const = 0;
    // Opens the in-game menu in front of the window; its observers learn when it goes.
    virtual Quor::Std::Subject* openInGameMenu(Quor::Interface::ParentWindow& window) = 0;
    // The subject is one of the front end's menus.
    virtual bool isMenu(const Quor::Std::Subject* subject) const = 0;
    // The hall of fame of the game type, which enters the results (either may be null) as it
    // is made; the caller places it.
    virtual Quor::Interface::Window* makeHallOfFame(Quor::Interface::Desktop* desktop,
                                                    std::unique_ptr<Config::HighScore> first,
                                                    std::unique_ptr<Config::HighScore> second,
                                                    const GameType& gameType) = 0;

protected:
    ~GameWindows() = default;
};

} // namespace Vantor::Entities
