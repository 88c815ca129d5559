// A nesting dialog with "OK" (id 1) and "Cancel" (id 2) text buttons of 80 x 30 that accept
// and cancel it; ENTER and ESCAPE act as clicks on them. The Cancel button is enabled
// exactly while the dialog is cancellable.
#pragma once
#include "engine/interface/NestingDialog.h"

#include <string>

namespace Quor::Interface {

class TextButton;

class OkDialog : public NestingDialog {
public:
    static constexpr int OK_ID = 1;
    static constexpr int CANCEL_ID = 2;
    static constexpr int BUTTON_WIDTH = 80;
    static constexpr int BUTTON_HEIGHT = 30;

    explicit OkDialog(Desktop* desktop);

    // A text button of 80 x 30 at the position, added as a control.
    TextButton* addButton(const Vector2i& position, const std::string& label, int id);
    TextButton* addOkButton(const Vector2i& position);
    TextButton* addCancelButton(const Vector2i& position);
    // At the bounds' max corner less (80, 40).
    TextButton* addOkButtonAtCorner();

    // The Cancel button follows.
    void setCancellable(bool cancellable) override;
    // A click of id 2 cancels, of id 1 accepts; anything else is the nesting dialog's.
    void notify(Std::Subject* subject, int event) override;
    // A click of the OK button when there is one.
    void onAcceptKey() override;
    // A click of the Cancel button, even a disabled one, when there is one.
    void onCancelKey() override;
};

} // namespace Quor::Interface
