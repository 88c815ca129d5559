/*
 * Ties a control to its container and keeps it aligned there. A new container or alignment
 * triggers layout, which computes the aligned box and applies it through setBounds.
 */
#include "engine/interface/Control.h"

#include "engine/interface/Alignment.h"
#include "engine/interface/ControlContainer.h"
#include "engine/interface/Window.h"

namespace Quor::Interface {

// Leaves the container, so that it keeps no pointer to a dead control.
Control::~Control() {
    if (parentContainer_)
        parentContainer_->removeControl(this);
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    onEnabledChanged();
}

void Control::notifyChanged() { notifyObservers(EVENT_CHANGED); }

void Control::notifyDeleted() {
    // Observers are told first, while the control can still reach its parent and window.
    Component::notifyDeleted();
    if (parentContainer_)
        parentContainer_->removeControl(this);
}

Component* Control::getParent() const { return parentContainer_; }

const Window* Control::getWindow() const {
    // The cast to a const Component picks the const overload of getWindow.
    return parentContainer_ ? static_cast<const Component*>(parentContainer_)->getWindow()
                            : nullptr;
}

Window* Control::getWindow() {
    return parentContainer_ ? static_cast<Component*>(parentContainer_)->getWindow() : nullptr;
}

void Control::setParentContainer(ControlContainer* container) {
    if (container == parentContainer_)
        return;
    parentContainer_ = container;
    layout();
}

void Control::setHorizontalAlignment(const Alignment* alignment) {
    if (alignment == horizontal_)
        return;
    horizontal_ = alignment;
    layout();
}

void Control::setVerticalAlignment(const Alignment* alignment) {
    if (alignment == vertical_)
        return;
    vertical_ = alignment;
    layout();
}

void Control::layout() {
    Component::layout();
    if ((!horizontal_ && !vertical_) || !parentContainer_)
        return;
    TBoundingBox<2, int> box = getBounds();
    const TBoundingBox<2, int>& parent = parentContainer_->getBounds();
    if (!box.valid || !parent.valid)
        return;
    // Only the container's size counts: the place is in its client coordinates.
    const Alignment* alignments[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without an alignment keeps its position.
        if (!alignments[axis])
            continue;
        // An empty range, with min equal to max, still counts as valid.
        Alignment::Range item{box.min[axis] <= box.max[axis], box.min[axis], box.max[axis]};
        const Alignment::Range room{parent.min[axis] <= parent.max[axis], parent.min[axis],
                                    parent.max[axis]};
        alignments[axis]->place(item, room);
        box.min[axis] = item.min;
        box.max[axis] = item.max;
    }
    // This comes back into layout through onBoundsChanged. Placing an already placed item must
    // therefore give the same box, so that setBounds returns early and the recursion ends.
    setBounds(box);
}

} // namespace Quor::Interface
