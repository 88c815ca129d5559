/*
 * Keeps the child windows in one vector whose order serves drawing, mouse routing and activation
 * at once. Adding, raising and hiding rearrange it and tell the windows that gain or lose the
 * front place; input and drawing walk it. Those calls can run code that closes a child or this
 * window, so several methods look a child up again or check that this window still exists before
 * going on. The vector holds plain pointers, and the destructor destroys the windows still in it.
 */
#include "engine/interface/ParentWindow.h"

#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Control.h"
#include "engine/interface/DeletionGuard.h"
#include "engine/interface/Desktop.h"

#include <algorithm>

namespace Quor::Interface {

ParentWindow::ParentWindow(Desktop* desktop) : Component(desktop), ClientWindow(desktop) {}

ParentWindow::~ParentWindow() {
    // Each child's end takes it out of the list through its notifyDeleted.
    while (!children_.empty()) {
        // The back child is read afresh each round because destroying one can change the list.
        Window* back = children_.back();
        back->destroy();
        if (!children_.empty() && children_.back() == back)
            children_.pop_back(); // a child that did not leave by itself
    }
}

bool ParentWindow::containsWindow(const Window* window) const { return indexOfChild(window) >= 0; }

int ParentWindow::indexOfChild(const Window* window) const {
    auto found = std::find(children_.begin(), children_.end(), window);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

Window* ParentWindow::findWindow(int id) const {
    for (Window* child : children_)
        if (child->getId() == id)
            return child;
    return nullptr;
}

Window* ParentWindow::getWindowAt(const Vector2i& point) const {
    if (!getBounds().contains(point))
        return nullptr;
    // Children's bounds are relative to this window's min corner: with a corner of (100, 50) the
    // point (130, 70) becomes (30, 20).
    const Vector2i local = point - getBounds().min;
    for (Window* child : children_)
        if (child->getBounds().contains(local))
            return child;
    return nullptr;
}

bool ParentWindow::contains(const Component* component) const {
    if (auto* window = dynamic_cast<const Window*>(component))
        return containsWindow(window);
    return ClientWindow::contains(component);
}

Component* ParentWindow::getComponentAt(const Vector2i& point) const {
    if (Window* window = getWindowAt(point))
        return window;
    return ClientWindow::getComponentAt(point);
}

Component* ParentWindow::findComponent(int id) const {
    if (Window* window = findWindow(id))
        return window;
    return findControl(id);
}

void ParentWindow::addChild(Window* window, int position) {
    // A window that is already a child here keeps its place; bringToFront is what moves it.
    if (!window || window == this || window->getParentWindow() == this)
        return;
    // The window leaves the old list first, so that two parents do not own it at once.
    if (ParentWindow* old = window->getParentWindow())
        old->removeChild(window);
    if (position == FRONT) {
        children_.insert(children_.begin(), window);
        if (children_.size() > 1)
            children_[1]->onDeactivated();
        Desktop::setMouseDirty(getDesktop());
        window->onActivated();
    } else {
        children_.push_back(window);
        Desktop::setMouseDirty(getDesktop());
        // At the back a window becomes active only when it is the sole child.
        if (children_.size() == 1)
            window->onActivated();
    }
    window->setParentWindow(this);
    window->attach(this);
}

bool ParentWindow::removeChild(Window* window) {
    auto found = std::find(children_.rbegin(), children_.rend(), window);
    if (found == children_.rend())
        return false;
    const bool wasFront = found == std::prev(children_.rend());
    // A reverse iterator's base is one element further on, so the next one's base is the found
    // element: index 1 of 3 gives begin() + 1.
    children_.erase(std::next(found).base());
    if (wasFront) {
        // A window that leaves is not covered by another: closing on deactivation does not
        // apply, so a window being moved to another parent survives the move.
        const bool close = window->isCloseOnDeactivate();
        window->setCloseOnDeactivate(false);
        window->onDeactivated();
        window->setCloseOnDeactivate(close);
    }
    window->detach(this);
    window->setParentWindow(nullptr);
    // Otherwise a window that is gone could still be held as the one under the mouse.
    forgetHoverComponent(window);
    Desktop::setMouseDirty(getDesktop());
    return true;
}

bool ParentWindow::bringToFront(Window* window, bool withParents) {
    if (withParents)
        if (ParentWindow* parent = getParentWindow())
            parent->bringToFront(this, true);
    const int index = indexOfChild(window);
    // Both the front window (0) and a stranger (-1) end here, though with withParents the parents
    // have already been rearranged.
    if (index <= 0)
        return false;
    children_.erase(children_.begin() + index);
    children_.insert(children_.begin(), window);
    // The old front window may close itself here and leave the list.
    children_[1]->onDeactivated();
    window->onActivated();
    return true;
}

bool ParentWindow::onChildHidden(Window* window) {
    const int index = indexOfChild(window);
    if (index < 0 || index == static_cast<int>(children_.size()) - 1)
        return false;
    // Hiding A in A, B, C first gives B, A, C, which deactivates A and activates B; the steps
    // below then make it B, C, A.
    if (index == 0)
        bringToFront(children_[1], false);
    // The index is looked up again because the raise moved the window and its deactivation may
    // have closed it.
    const int now = indexOfChild(window);
    if (now < 0)
        return true;
    children_.erase(children_.begin() + now);
    children_.push_back(window);
    return true;
}

void ParentWindow::routeMouseMove(const Vector2i& position, const Vector2i& movement) {
    // A drag keeps the mouse even when the cursor passes over a child.
    if (isDragging()) {
        ClientWindow::routeMouseMove(position, movement);
        return;
    }
    for (Window* child : children_) {
        if (child->isVisible() && child->getBounds().contains(position)) {
            setHoverComponent(child);
            // The enter or leave may have ended the child.
            if (getHoverComponent() == child)
                child->onMouseMove(position, movement);
            return;
        }
    }
    ClientWindow::routeMouseMove(position, movement);
}

bool ParentWindow::routeMouseButton(const Input::MouseButtonEvent& event) {
    // The first visible child under the cursor decides the result; even its false does not pass
    // the press on to the controls.
    for (Window* child : children_)
        if (child->isVisible() && child->getBounds().contains(event.getPosition()))
            return child->onMouseButton(event);
    return ClientWindow::routeMouseButton(event);
}

bool ParentWindow::onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) {
    if (!children_.empty() && children_.front()->isVisible()) {
        // The handler may destroy this window; isDeleted is asked after it, and if so no member is
        // touched again.
        DeletionGuard self(*this);
        if (children_.front()->onKeyReleased(mask, key) || self.isDeleted())
            return true;
    }
    return ClientWindow::onKeyReleased(mask, key);
}

bool ParentWindow::onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) {
    if (!children_.empty() && children_.front()->isVisible()) {
        DeletionGuard self(*this);
        if (children_.front()->onKeyPressed(mask, key) || self.isDeleted())
            return true;
    }
    return ClientWindow::onKeyPressed(mask, key);
}

bool ParentWindow::onCharacter(ModifierMask mask, char character) {
    if (!children_.empty() && children_.front()->isVisible()) {
        DeletionGuard self(*this);
        if (children_.front()->onCharacter(mask, character) || self.isDeleted())
            return true;
    }
    return ClientWindow::onCharacter(mask, character);
}

void ParentWindow::onBoundsChanged() {
    ClientWindow::onBoundsChanged();
    // Counting by index stays valid if a layout changes the list, where an iterator might not.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->layout();
}

void ParentWindow::renderBackground() {
    const TBoundingBox<2, int> local = getLocalBounds();
    // Only a child that is drawn covers anything.
    for (Window* child : children_) {
        const TBoundingBox<2, int>& b = child->getBounds();
        if (child->isVisible() && local.valid && b.valid && b.min[0] <= local.min[0] &&
            b.min[1] <= local.min[1] && b.max[0] >= local.max[0] && b.max[1] >= local.max[1])
            return;
    }
    ClientWindow::renderBackground();
}

void ParentWindow::renderContent() {
    ClientWindow::renderContent();
    // Runs from the last index to 0; the size is checked again in case a render shortened the
    // list.
    for (size_t i = children_.size(); i-- > 0;)
        if (i < children_.size())
            children_[i]->render();
}

} // namespace Quor::Interface
