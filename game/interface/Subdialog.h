// Opening a dialog made for the purpose as a nesting dialog's sub-dialog.
#pragma once

namespace Quor::Interface {
class NestingDialog;
class Window;
} // namespace Quor::Interface

namespace Vantor::Interface {

// The parent takes the dialog; when it can't (one is open already, or it has no parent
// window) the dialog is deleted and the parent's refusal passes on.
void openSubdialog(Quor::Interface::NestingDialog& parent, Quor::Interface::Window* dialog);

} // namespace Vantor::Interface
