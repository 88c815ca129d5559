/*
 * Keeps one pointer to a dialog and watches that dialog as an observer, so the pointer is cleared
 * when the dialog dies by other hands. Both show and the destructor go through hold or close.
 */
#include "game/entities/states/ShownDialog.h"

#include "engine/interface/ParentWindow.h"
#include "gamekit/interface/InfoDialog.h"

namespace Vantor::Entities {

void ShownDialog::hold(QuorGK::Interface::InfoDialog* dialog) {
    close();
    dialog_ = dialog;
    if (dialog_)
        dialog_->attach(this);
}

void ShownDialog::show(Quor::Interface::ParentWindow& window, const std::vector<std::string>& lines,
                       const std::string* title, const Quor::Vector3f& colour) {
    // With a title the content is built once, when both are in.
    auto* dialog = new QuorGK::Interface::InfoDialog(window.getDesktop(), title == nullptr);
    dialog->setLines(lines);
    if (title) {
        dialog->setTitle(*title);
        dialog->setAutoUpdate(true);
    }
    dialog->setBackgroundColour(colour[0], colour[1], colour[2]);
    dialog->setCentredHorizontally(true);
    dialog->setCentredVertically(false);
    // The new dialog is in the window before hold closes the old one, so there is no gap between
    // them.
    window.addChild(dialog, Quor::Interface::ParentWindow::FRONT);
    hold(dialog);
}

void ShownDialog::close() {
    QuorGK::Interface::InfoDialog* dialog = dialog_;
    dialog_ = nullptr;
    if (dialog) {
        // Detached first, with the pointer already null, so destroying the dialog sends no event
        // back here.
        dialog->detach(this);
        dialog->destroy();
    }
}

void ShownDialog::notify(Quor::Std::Subject* subject, int event) {
    if (event == Quor::Std::Subject::EVENT_DELETED &&
        subject == static_cast<Quor::Std::Subject*>(dialog_))
        dialog_ = nullptr;
}

} // namespace Vantor::Entities
