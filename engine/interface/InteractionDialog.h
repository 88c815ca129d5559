// A dialog with two ways out: accept (it always closes, remembering what validate said)
// and cancel (it closes only while it is cancellable), on the release of ENTER and of
// ESCAPE. A release counts only after a press of the same key that this dialog saw itself,
// so a key pressed in another window and let go over this one does nothing. The focus
// control has the first say over every key.
#pragma once
#include "engine/interface/Dialog.h"

namespace Quor::Input {
class KeyEnumeration;
}

namespace Quor::Interface {

class InteractionDialog : public Dialog {
public:
    explicit InteractionDialog(Desktop* desktop);

    // ---- Virtual operations of its own, after the dialog's. Each of the first five may end
    // the dialog: nothing may touch it after they return.

    // accepted = validate(), then the dialog ends.
    virtual void accept();
    // The dialog ends while it is cancellable; otherwise nothing.
    virtual void cancel();
    virtual void setCancellable(bool cancellable) { cancellable_ = cancellable; }
    virtual void onAcceptKey() { accept(); }
    virtual void onCancelKey() { cancel(); }
    // True: no dialog of this program refuses its input.
    virtual bool validate() { return true; }

    // ---- Overrides.

    bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) override;
    bool onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) override;

    // ---- The rest.

    bool isAccepted() const { return accepted_; }
    bool isCancellable() const { return cancellable_; }
    void setAcceptKey(const Input::KeyEnumeration& key) { acceptKey_ = &key; }
    void setCancelKey(const Input::KeyEnumeration& key) { cancelKey_ = &key; }
    const Input::KeyEnumeration& getAcceptKey() const { return *acceptKey_; }
    const Input::KeyEnumeration& getCancelKey() const { return *cancelKey_; }

private:
    bool accepted_ = false;
    const Input::KeyEnumeration* acceptKey_;
    bool acceptKeyDown_ = false;
    const Input::KeyEnumeration* cancelKey_;
    bool cancelKeyDown_ = false;
    bool cancellable_ = true;
};

} // namespace Quor::Interface
