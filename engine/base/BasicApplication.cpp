/*
 * Builds the game's main window on the engine's desktop and watches it as an observer. The
 * desktop's tree owns the window, so a deletion notice is what clears the pointer held here.
 * Quitting runs through one flag: a deleted fatal dialog, or an error with no window to show it
 * in, requests it, and the next check pass then fails.
 */
#include "engine/base/BasicApplication.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/Engine.h"
#include "engine/entities/BasicGame.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/Alignment.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/FilterBackgroundRenderer.h"
#include "engine/interface/FrameRateText.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/io/Logger.h"

namespace Quor::Base {

BasicApplication::~BasicApplication() {
    // The window may outlive the application in the desktop's tree: it must not keep
    // drawing through this object.
    if (appWindow_)
        appWindow_->setBackgroundRenderer(nullptr);
}

Interface::Desktop* BasicApplication::getEngineDesktop() const {
    // The engine's window brings the desktop; until it exists there is none.
    Engine* engine = Engine::getInstance();
    Graphics::SystemWindow* window = engine ? engine->getWindow() : nullptr;
    return window ? window->getDesktop() : nullptr;
}

bool BasicApplication::getDefaultFont(Fonts::FontKey& key) {
    key = Fonts::FontKey("Verdana", 12, false, false, false, 0);
    return true;
}

// An override must not return null, since initialize uses the result unchecked.
BasicAppWindow* BasicApplication::createAppWindow() {
    return new BasicAppWindow(getEngineDesktop());
}

bool BasicApplication::initialize() {
    if (!DefaultApplication::initialize())
        return false;
    Interface::Desktop* desktop = getEngineDesktop();
    // An engine without a window is no failure here: the application goes on with no window of its
    // own, and showErrorDialog then falls back to the log.
    if (!desktop)
        return true;
    appWindow_ = createAppWindow();
    appWindow_->attach(this); // so that a window ended by its desktop is forgotten here
    appWindow_->setBackgroundRenderer(new Interface::FilterBackgroundRenderer(
        static_cast<Interface::BackgroundRenderer3D*>(this), false));
    appWindow_->setFillParent(true);
    appWindow_->setFrameVisible(false);
    desktop->getDesktopWindow()->addChild(appWindow_, Interface::ParentWindow::FRONT);
    Engine* engine = Engine::getInstance();
    // This key is only a starting value for getDefaultFont to replace; an override that returns
    // false leaves the interface's default font as it was.
    Fonts::FontKey key("", 12);
    if (getDefaultFont(key)) {
        Graphics::RenderTarget* target = desktop->getRenderTarget();
        Graphics::RenderContext* context = target ? target->getRenderContext() : nullptr;
        if (context && context->getFontManager()) {
            int32_t fontId = -1;
            context->getFontManager()->loadFont(fontId, key);
            Interface::InterfaceSubsystem* ui =
                engine ? engine->getInterfaceSubsystem() : desktop->getInterfaceSubsystem();
            if (ui)
                ui->setDefaultFont(fontId);
        }
    }
    if (engine && engine->isDevMode()) {
        auto* text = new Interface::FrameRateText(appWindow_->getDesktop(), Vector2i(0, 0));
        text->setHorizontalAlignment(&Interface::Alignment::MAX);
        text->setVerticalAlignment(&Interface::Alignment::MIN);
        appWindow_->addControl(text);
    }
    return true;
}

Entities::Game* BasicApplication::setGame(Entities::Game* game) {
    // The check comes before the store, so a rejected game leaves the current one in place. Null
    // passes and clears the current game.
    if (game && !dynamic_cast<Entities::BasicGame*>(game))
        throw "Bad Level type, must be BasicGame";
    return DefaultApplication::setGame(game);
}

bool BasicApplication::update() {
    // The flag is tested before the children, so none of them runs another check pass after the
    // request. Engine::render makes no further frames once a pass has failed.
    if (quitRequested_)
        return false;
    return updateChildren();
}

void BasicApplication::notify(Std::Subject* subject, int event) {
    if (event != Std::Subject::EVENT_DELETED)
        return;
    auto* component = dynamic_cast<Interface::Component*>(subject);
    if (!component)
        return;
    // Both sides are compared as Component pointers, because one object can have different
    // addresses as its different bases. Forgetting the window here keeps the destructor and
    // showErrorDialog from using a deleted one.
    if (component == static_cast<Interface::Component*>(appWindow_))
        appWindow_ = nullptr;
    else if (component->getId() == Interface::FatalDialog::ID)
        requestQuit();
}

void BasicApplication::renderScene(Interface::ClientWindow*) {
    // With no game set the cast gives null and nothing is drawn.
    if (auto* game = dynamic_cast<Entities::DefaultGame*>(getGame()))
        game->renderLevel();
}

void BasicApplication::showErrorDialog(const std::string& message) {
    if (!appWindow_) {
        theLogger.print(1, message).println(1);
        requestQuit();
        return;
    }
    auto* dialog = new Interface::FatalDialog(appWindow_->getDesktop(), message);
    appWindow_->addChild(dialog, Interface::ParentWindow::FRONT);
    // Observing the dialog is what lets notify turn its deletion into a quit request; until then
    // the program keeps running behind it.
    dialog->attach(this);
}

} // namespace Quor::Base
