#include "engine/interface/ControlContainer.h"

#include "engine/interface/Control.h"

#include <algorithm>

namespace Quor::Interface {

ControlContainer::ControlContainer(Desktop* desktop) : Component(desktop) { setFrameVisible(true); }

ControlContainer::~ControlContainer() {
    std::vector<Control*> controls;
    controls.swap(controls_);
    for (Control* c : controls) {
        c->detach(this);
        c->setParentContainer(nullptr);
        c->destroy();
    }
}

void ControlContainer::addControl(Control* control) {
    if (!control || control->getParentContainer() == this)
        return;
    if (ControlContainer* old = control->getParentContainer())
        old->removeControl(control);
    controls_.push_back(control);
    control->setParentContainer(this);
    control->attach(this);
}

bool ControlContainer::removeControl(Control* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return false;
    controls_.erase(it);
    control->detach(this);
    control->setParentContainer(nullptr);
    return true;
}

void ControlContainer::notify(Quor::Std::Subject* subject, int event) {
    if (event != Quor::Std::Subject::EVENT_DELETED)
        return;
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (static_cast<Quor::Std::Subject*>(static_cast<Component*>(*it)) == subject) {
            (*it)->setParentContainer(nullptr);
            controls_.erase(it);
            return;
        }
    }
}

} // namespace Quor::Interface
