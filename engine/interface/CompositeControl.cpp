/*
 * Passes a change of its enabled state on to its children.
 */
#include "engine/interface/CompositeControl.h"

namespace Quor::Interface {

CompositeControl::CompositeControl(Desktop* desktop)
    : Component(desktop), Control(desktop), ControlContainer(desktop) {
    setFrameOnTop(false);
}

void CompositeControl::onEnabledChanged() {
    Control::onEnabledChanged();
    const std::vector<Control*> children = getControls();
    // Walks a copy and checks membership again, since a child's reaction may remove other
    // children.
    for (Control* child : children)
        if (containsControl(child))
            child->setEnabled(isEnabled());
}

} // namespace Quor::Interface
