#include "engine/interface/InteractionDialog.h"

#include "engine/input/KeyEnumeration.h"
#include "engine/interface/DeletionGuard.h"

namespace Quor::Interface {

InteractionDialog::InteractionDialog(Desktop* desktop)
    : Component(desktop), Dialog(desktop), acceptKey_(&Input::KeyEnumeration::ENTER),
      cancelKey_(&Input::KeyEnumeration::ESCAPE) {}

void InteractionDialog::accept() {
    accepted_ = validate();
    destroy();
}

void InteractionDialog::cancel() {
    if (cancellable_)
        destroy();
}

bool InteractionDialog::onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) {
    DeletionGuard self(*this);
    if (Dialog::onKeyPressed(mask, key) || self.isDeleted())
        return true;
    if (&key == acceptKey_) {
        acceptKeyDown_ = true;
        return true;
    }
    if (&key == cancelKey_) {
        cancelKeyDown_ = true;
        return true;
    }
    return false;
}

bool InteractionDialog::onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) {
    {
        DeletionGuard self(*this);
        if (Dialog::onKeyReleased(mask, key) || self.isDeleted())
            return true;
    }
    if (&key == acceptKey_ && acceptKeyDown_) {
        acceptKeyDown_ = false;
        onAcceptKey();
        return true;
    }
    if (&key == cancelKey_ && cancelKeyDown_) {
        cancelKeyDown_ = false;
        onCancelKey();
        return true;
    }
    return false;
}

} // namespace Quor::Interface
