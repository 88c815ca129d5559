/*
 * Games in play reach the menu and the hall of fame through the Entities::GameWindows interface,
 * so they need not know the concrete classes. The one object here creates those windows and
 * recognises them again.
 */
#include "game/interface/InGameWindows.h"

#include "engine/interface/ParentWindow.h"
#include "game/config/HighScore.h"
#include "game/entities/GameWindows.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/MainMenu.h"

namespace Vantor::Interface {

namespace {

class FrontEndWindows : public Entities::GameWindows {
public:
    bool hasInGameMenu(Quor::Interface::ParentWindow& window) const override {
        return window.findWindow(MainMenu::MENU_ID) != nullptr;
    }
    Quor::Std::Subject* openInGameMenu(Quor::Interface::ParentWindow& window) override {
        // The menu adds itself to the window while it is constructed, so the caller must not add
        // it again.
        return new MainMenu(true, &window);
    }
    bool isMenu(const Quor::Std::Subject* subject) const override {
        return dynamic_cast<const MainMenu*>(subject) != nullptr;
    }
    Quor::Interface::Window* makeHallOfFame(Quor::Interface::Desktop* desktop,
                                            std::unique_ptr<Config::HighScore> first,
                                            std::unique_ptr<Config::HighScore> second,
                                            const GameType& gameType) override {
        // Unlike the menu, this dialog does not add itself anywhere; the caller has to place it.
        return new HallOfFameDialog(desktop, std::move(first), std::move(second), gameType);
    }
};

} // namespace

void installInGameWindows() {
    // Static because its address is handed out and must stay valid after this call; calling again
    // installs the same object.
    static FrontEndWindows windows;
    Entities::GameWindows::install(&windows);
}

} // namespace Vantor::Interface
