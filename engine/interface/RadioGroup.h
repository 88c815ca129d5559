// The radio buttons that uncheck each other. Counted: each member holds a reference, and
// the group goes with the last one; it does not own its members.
#pragma once
#include "engine/std/ReferencedObject.h"

#include <set>

namespace Quor::Interface {

class RadioButton;

class RadioGroup : public Std::ReferencedObjectImpl {
public:
    RadioGroup() = default;

    void add(RadioButton* button) { members_.insert(button); }
    void remove(RadioButton* button);
    // Every other member unchecked, silently; the button becomes the current one.
    void uncheckOthers(RadioButton* button);

    const std::set<RadioButton*>& getMembers() const { return members_; }
    // The button last checked through the group; none at first, and once it left.
    RadioButton* getCurrent() const { return current_; }

private:
    std::set<RadioButton*> members_;
    RadioButton* current_ = nullptr;
};

} // namespace Quor::Interface
