// The application's link to the user interface: its window on the desktop of the engine's
// window, the 3-D scene behind it, the frame-rate text in developer mode, the error dialog
// and the request to quit, which makes the check pass fail and so ends the program.
#pragma once
#include "engine/base/DefaultApplication.h"
#include "engine/interface/BackgroundRenderer3D.h"
#include "engine/std/Observer.h"

#include <string>

namespace Quor::Fonts {
class FontKey;
}
namespace Quor::Interface {
class Desktop;
}

namespace Quor::Base {

class BasicAppWindow;

class BasicApplication : public DefaultApplication,
                         public Interface::BackgroundRenderer3D,
                         public Std::Observer {
public:
    explicit BasicApplication(const std::string& name) : DefaultApplication(name) {}
    ~BasicApplication() override;

    bool initialize() override;
    Entities::Game* setGame(Entities::Game* game) override;
    // Fails at once when quit was requested; otherwise the children's check pass.
    bool update() override;
    // The fatal dialog's deletion requests quit.
    void notify(Std::Subject* subject, int event) override;
    // Draws the current game's level, whether that game is enabled or not.
    void renderScene(Interface::ClientWindow* window) override;

    // Fills the key of the interface's default font: "Verdana" at 12, no outline, no flags.
    virtual bool getDefaultFont(Fonts::FontKey& key);
    virtual void requestQuit() { quitRequested_ = true; }
    virtual BasicAppWindow* createAppWindow();
    // A fatal dialog on the application window; without one, the message goes to the log
    // at level 1 and quit is requested.
    virtual void showErrorDialog(const std::string& message);

    bool isQuitRequested() const { return quitRequested_; }
    // The parent of every window and dialog of the game; null before initialize made it.
    BasicAppWindow* getAppWindow() const { return appWindow_; }

protected:
    // The desktop of the engine's window; null while the engine has no window.
    Interface::Desktop* getEngineDesktop() const;

private:
    bool quitRequested_ = false;
    BasicAppWindow* appWindow_ = nullptr; // owned by the desktop's window tree
};

} // namespace Quor::Base
