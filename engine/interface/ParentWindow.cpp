#include "engine/interface/ParentWindow.h"

#include <algorithm>

namespace Quor::Interface {

ParentWindow::~ParentWindow() {
    std::vector<Window*> children;
    children.swap(children_);
    for (Window* w : children) {
        w->detach(this);
        w->setParentWindow(nullptr);
        w->destroy();
    }
}

void ParentWindow::addChild(Window* window, int position) {
    if (!window || window == this)
        return;
    if (window->getParentWindow() == this)
        removeChild(window);
    else if (ParentWindow* old = window->getParentWindow())
        old->removeChild(window);
    if (position == FRONT)
        children_.insert(children_.begin(), window);
    else
        children_.push_back(window);
    window->setParentWindow(this);
    window->attach(this);
}

bool ParentWindow::removeChild(Window* window) {
    auto it = std::find(children_.begin(), children_.end(), window);
    if (it == children_.end())
        return false;
    children_.erase(it);
    window->detach(this);
    window->setParentWindow(nullptr);
    return true;
}

void ParentWindow::notify(Quor::Std::Subject* subject, int event) {
    ClientWindow::notify(subject, event);
    if (event != Quor::Std::Subject::EVENT_DELETED)
        return;
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (static_cast<Quor::Std::Subject*>(static_cast<Component*>(*it)) == subject) {
            (*it)->setParentWindow(nullptr);
            children_.erase(it);
            return;
        }
    }
}

} // namespace Quor::Interface
