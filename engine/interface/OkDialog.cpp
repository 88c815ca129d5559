/*
 * Builds the buttons as controls told apart by id, and turns their change events into accept or
 * cancel. Keys take the same path: they look the button up and make it report a change, falling
 * back to the nesting dialog when it has not been added.
 */
#include "engine/interface/OkDialog.h"

#include "engine/interface/TextButton.h"

namespace Quor::Interface {

OkDialog::OkDialog(Desktop* desktop) : Component(desktop), NestingDialog(desktop) {}

TextButton* OkDialog::addButton(const Vector2i& position, const std::string& label, int id) {
    auto* button = new TextButton(getDesktop());
    button->setBounds(
        TBoundingBox<2, int>(position, position + Vector2i(BUTTON_WIDTH, BUTTON_HEIGHT)));
    button->setLabel(label);
    button->setId(id);
    addControl(button);
    return button;
}

TextButton* OkDialog::addOkButton(const Vector2i& position) {
    return addButton(position, "OK", OK_ID);
}

TextButton* OkDialog::addCancelButton(const Vector2i& position) {
    TextButton* button = addButton(position, "Cancel", CANCEL_ID);
    // A button added after setCancellable has missed that call, so it takes the current state
    // here.
    button->setEnabled(isCancellable());
    return button;
}

TextButton* OkDialog::addOkButtonAtCorner() {
    // With a max corner of (400, 300) the button starts at (320, 260) and ends at (400, 290), 10
    // pixels above the bottom edge.
    return addOkButton(getBounds().max - Vector2i(BUTTON_WIDTH, BUTTON_HEIGHT + 10));
}

void OkDialog::setCancellable(bool cancellable) {
    if (Control* cancel = findControl(CANCEL_ID))
        cancel->setEnabled(cancellable);
    NestingDialog::setCancellable(cancellable);
}

void OkDialog::notify(Std::Subject* subject, int event) {
    if (event == Std::Subject::EVENT_CHANGED) {
        if (auto* control = dynamic_cast<Control*>(subject)) {
            if (control->getId() == CANCEL_ID)
                cancel();
            else if (control->getId() == OK_ID)
                accept();
            // A change from a control with another id ends here too.
            return;
        }
    }
    NestingDialog::notify(subject, event);
}

void OkDialog::onAcceptKey() {
    if (Control* ok = findControl(OK_ID))
        ok->notifyChanged();
    else
        NestingDialog::onAcceptKey();
}

void OkDialog::onCancelKey() {
    if (Control* cancel = findControl(CANCEL_ID))
        cancel->notifyChanged();
    else
        NestingDialog::onCancelKey();
}

} // namespace Quor::Interface
