/*
 * Keeps the member set and the current button in step: a button that leaves the group is no longer
 * its current one.
 */
#include "engine/interface/RadioGroup.h"

#include "engine/interface/RadioButton.h"

namespace Quor::Interface {

void RadioGroup::remove(RadioButton* button) {
    members_.erase(button);
    if (current_ == button)
        current_ = nullptr;
}

void RadioGroup::uncheckOthers(RadioButton* button) {
    for (RadioButton* member : members_)
        if (member != button)
            member->setChecked(false);
    current_ = button;
}

} // namespace Quor::Interface
