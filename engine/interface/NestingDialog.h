// A dialog that can open one sub-dialog at a time: the sub-dialog goes in front of this
// dialog's parent window and this one hides (so it goes to the back); when the sub-dialog
// ends, this one shows again and comes back to the front. While it exists it holds one
// request to show the mouse cursor.
#pragma once
#include "engine/interface/InteractionDialog.h"

namespace Quor::Interface {

class NestingDialog : public InteractionDialog {
public:
    explicit NestingDialog(Desktop* desktop);
    // Lets go of the cursor request.
    ~NestingDialog() override;

    // Throws "Can't spawn multiple subdialogs from NestingDialog" while one is open, and
    // "Can't spawn a subdialog from a NestingDialog without a parent window" when this dialog
    // has none; either way the dialog stays the caller's and nothing changes.
    void spawnSubdialog(Window* dialog);
    Window* getSubdialog() const { return subdialog_; }

    // The container's, then the end of the sub-dialog brings this dialog back.
    void notify(Std::Subject* subject, int event) override;

private:
    Window* subdialog_ = nullptr;
};

} // namespace Quor::Interface
