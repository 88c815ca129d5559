/*
 * Offers key events to the parent window first and passes the unused ones to a keyboard object
 * that this window owns. The keyboard joins the interface subsystem's update list on construction
 * and leaves it on destruction, and both steps are skipped when no subsystem can be reached
 * through the desktop.
 */
#include "engine/base/BasicAppWindow.h"

#include "engine/base/UpdateList.h"
#include "engine/input/DeltaKeyboard.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/InterfaceSubsystem.h"

namespace Quor::Base {

BasicAppWindow::BasicAppWindow(Interface::Desktop* desktop)
    : Component(desktop), ParentWindow(desktop), keyboard_(new Input::DeltaKeyboard) {
    if (UpdateList* list = updateList())
        list->add(keyboard_.get(), false);
}

BasicAppWindow::~BasicAppWindow() {
    // The list was given a bare pointer, so the keyboard has to leave it before the member's own
    // destruction frees it.
    if (UpdateList* list = updateList())
        list->remove(keyboard_.get());
}

// The desktop forgets its subsystem when that goes first.
UpdateList* BasicAppWindow::updateList() const {
    Interface::Desktop* desktop = getDesktop();
    Interface::InterfaceSubsystem* ui = desktop ? desktop->getInterfaceSubsystem() : nullptr;
    return ui ? &ui->getUpdateList() : nullptr;
}

bool BasicAppWindow::onKeyReleased(Interface::ModifierMask mask, const Input::KeyEnumeration& key) {
    if (ParentWindow::onKeyReleased(mask, key))
        return true;
    // The result stays false although the keyboard took the key, so the caller still sees it as
    // unused.
    keyboard_->onKeyReleased(key);
    return false;
}

bool BasicAppWindow::onKeyPressed(Interface::ModifierMask mask, const Input::KeyEnumeration& key) {
    if (ParentWindow::onKeyPressed(mask, key))
        return true;
    keyboard_->onKeyPressed(key);
    return false;
}

} // namespace Quor::Base
