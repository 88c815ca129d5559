/*
 * Builds the dialog in the constructor and leaves putting it on screen to enter, while the timer
 * and successor are left to TimerState.
 */
#include "game/entities/states/InfoState.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "gamekit/interface/InfoDialog.h"

namespace Vantor::Entities {

InfoState::InfoState(Quor::Interface::Desktop* desktop, const std::string& text,
                     const std::string& title, float duration, State* next)
    : TimerState(duration, next) {
    auto* dialog = new QuorGK::Interface::InfoDialog(desktop, false);
    dialog_.hold(dialog);
    dialog->setLines({text});
    dialog->setTitle(title);
    // Switched on last, so that text and title are laid out together.
    dialog->setAutoUpdate(true);
}

void InfoState::enter() {
    Engine* engine = Engine::getInstance();
    auto* application =
        dynamic_cast<Quor::Base::BasicApplication*>(engine ? engine->getApplication() : nullptr);
    Quor::Base::BasicAppWindow* window = application ? application->getAppWindow() : nullptr;
    // The held pointer is null when something else has already ended the dialog.
    if (dialog_.get() && window)
        window->addChild(dialog_.get(), Quor::Interface::ParentWindow::FRONT);
}

} // namespace Vantor::Entities
