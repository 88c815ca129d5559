/*
 * Opens one sub-dialog over this dialog by observing it, adding it to the same parent window and
 * hiding this one; the sub-dialog's deletion event then arrives in notify, which undoes the
 * hiding.
 */
#include "engine/interface/NestingDialog.h"

#include "engine/interface/Desktop.h"
#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

NestingDialog::NestingDialog(Desktop* desktop) : Component(desktop), InteractionDialog(desktop) {
    if (desktop)
        desktop->showCursor(true);
}

NestingDialog::~NestingDialog() {
    if (Desktop* desktop = getDesktop())
        desktop->showCursor(false);
}

void NestingDialog::spawnSubdialog(Window* dialog) {
    if (subdialog_)
        throw "Can't spawn multiple subdialogs from NestingDialog";
    ParentWindow* parent = getParentWindow();
    if (!parent)
        throw "Can't spawn a subdialog from a NestingDialog without a parent window";
    subdialog_ = dialog;
    // Without this attachment the deletion event would not reach notify, and this dialog would
    // stay hidden.
    dialog->attach(this);
    parent->addChild(dialog, ParentWindow::FRONT);
    hide();
}

void NestingDialog::notify(Std::Subject* subject, int event) {
    InteractionDialog::notify(subject, event);
    if (!subdialog_ || subject != static_cast<Std::Subject*>(subdialog_) ||
        event != Std::Subject::EVENT_DELETED)
        return;
    // Cleared so that another sub-dialog can be spawned.
    subdialog_ = nullptr;
    show();
    if (ParentWindow* parent = getParentWindow())
        parent->raiseChild(this);
}

} // namespace Quor::Interface
