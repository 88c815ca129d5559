/*
 * Passes drawing, mouse and key calls from one container down to the children in its list.
 * Positions arrive in the coordinates of the container's own bounds and are shifted by their min
 * corner, so a child's bounds can be tested against them directly. A mouse button sets the focus
 * child and the key methods read it, so keys go nowhere until a click has landed on a child. The
 * container observes its children, and both a child's removal and the event of its end clear the
 * hover and focus pointers.
 */
#include "engine/interface/ControlContainer.h"

#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Control.h"
#include "engine/interface/DeletionGuard.h"
#include "engine/interface/Desktop.h"
#include "engine/math/Transform.h"

#include <algorithm>

namespace Quor::Interface {

namespace {

// Compares as subjects by going up to the base, so the ending subject never has to be cast down to
// a component.
const Std::Subject* asSubject(const Component* component) { return component; }

} // namespace

ControlContainer::ControlContainer(Desktop* desktop) : Component(desktop) { setFrameVisible(true); }

ControlContainer::~ControlContainer() {
    // Each child's end takes it out of the list through its notifyDeleted.
    while (!controls_.empty()) {
        Control* last = controls_.back();
        last->destroy();
        // The child may be freed by now, so its address is compared but not followed. Without this
        // step a child still listed would keep the loop running forever.
        if (!controls_.empty() && controls_.back() == last)
            controls_.pop_back(); // a child that did not leave by itself
    }
    hover_ = nullptr;
    focus_ = nullptr;
}

void ControlContainer::notify(Std::Subject* subject, int event) {
    if (event != EVENT_DELETED)
        return;
    // Both roles are tested, since one child can be hover and focus at once.
    if (hover_ && asSubject(hover_) == subject)
        hover_ = nullptr;
    if (focus_ && asSubject(focus_) == subject)
        focus_ = nullptr;
}

bool ControlContainer::contains(const Component* component) const {
    auto* control = dynamic_cast<const Control*>(component);
    return control && containsControl(control);
}

// With bounds starting at (100, 50), the point (130, 70) is tested as (30, 20). Hidden children
// count here, unlike in the mouse routing.
Component* ControlContainer::getComponentAt(const Vector2i& point) const {
    if (!getBounds().contains(point))
        return nullptr;
    const Vector2i local = point - getBounds().min;
    for (Control* child : controls_)
        if (child->getBounds().contains(local))
            return child;
    return nullptr;
}

Component* ControlContainer::findComponent(int id) const { return findControl(id); }

// Looks at direct children only and does not descend into nested containers; among equal ids the
// first one added wins.
Control* ControlContainer::findControl(int id) const {
    for (Control* child : controls_)
        if (child->getId() == id)
            return child;
    return nullptr;
}

bool ControlContainer::containsControl(const Control* control) const {
    return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

void ControlContainer::addControl(Control* control) {
    if (!control || control->getParentContainer() == this)
        return;
    // The old container must let go first: its removeControl() sets the parent to null, which
    // would wipe out the new link if it ran later.
    if (ControlContainer* old = control->getParentContainer())
        old->removeControl(control);
    controls_.push_back(control);
    control->setParentContainer(this);
    control->attach(this);
    Desktop::setMouseDirty(getDesktop());
}

bool ControlContainer::removeControl(Control* control) {
    auto found = std::find(controls_.rbegin(), controls_.rend(), control);
    if (found == controls_.rend())
        return false;
    // A reverse iterator's base() lies one past its element. For the last of three children
    // found.base() is end(), while stepping once first gives index 2, the child itself.
    controls_.erase(std::next(found).base());
    control->detach(this);
    control->setParentContainer(nullptr);
    forgetHoverComponent(control);
    if (focus_ == control)
        focus_ = nullptr;
    Desktop::setMouseDirty(getDesktop());
    return true;
}

void ControlContainer::forgetHoverComponent(const Component* component) {
    if (hover_ == component)
        hover_ = nullptr;
}

bool ControlContainer::setHoverComponent(Component* component) {
    if (component == hover_)
        return false;
    Component* old = hover_;
    // Switched before the handlers run, so a handler that removes the new child clears hover_ and
    // the test below skips the enter call.
    hover_ = component;
    if (old)
        old->onMouseLeave();
    if (component && hover_ == component)
        component->onMouseEnter();
    // Comes after the handlers: a nested container that is left makes itself the subject in its
    // own call, and the outer choice has to be the last.
    if (Desktop* desktop = getDesktop())
        desktop->setToolTipSubject(hover_ ? hover_ : this);
    return true;
}

void ControlContainer::routeMouseMove(const Vector2i& position, const Vector2i& movement) {
    // The current hover child keeps the mouse while it is visible and holds the position, even if
    // another child overlaps it there.
    if (!hover_ || !hover_->isVisible() || !hover_->getBounds().contains(position)) {
        Component* under = nullptr;
        for (Control* child : controls_) {
            if (child->isVisible() && child->getBounds().contains(position)) {
                under = child;
                break;
            }
        }
        setHoverComponent(under);
    }
    // Read again, because the enter and leave handlers may have cleared or replaced it.
    if (hover_)
        hover_->onMouseMove(position, movement);
}

bool ControlContainer::routeMouseButton(const Input::MouseButtonEvent& event) {
    DeletionGuard self(*this);
    for (size_t i = 0; i < controls_.size();) {
        Control* child = controls_[i];
        if (!child->isVisible() || !child->getBounds().contains(event.getPosition())) {
            ++i;
            continue;
        }
        // The last child offered the event gets the keys, whether it used the event or not.
        focus_ = child;
        const bool handled = child->onMouseButton(event);
        // A handler may have ended this container, so the guard is asked before the list is read
        // again; true then stops the routing as if the event had been used.
        if (handled || self.isDeleted())
            return true;
        // A child that left the list during its call leaves the next one at its index.
        if (i < controls_.size() && controls_[i] == child)
            ++i;
    }
    return false;
}

void ControlContainer::clientToDesktop(Vector2i& point) const {
    point += getBounds().min;
    Component::clientToDesktop(point);
}

void ControlContainer::desktopToClient(Vector2i& point) const {
    Component::desktopToClient(point);
    point -= getBounds().min;
}

void ControlContainer::onMouseLeave() {
    Component::onMouseLeave();
    setHoverComponent(nullptr);
}

void ControlContainer::onMouseMove(const Vector2i& position, const Vector2i& movement) {
    routeMouseMove(position - getBounds().min, movement);
}

bool ControlContainer::onMouseButton(const Input::MouseButtonEvent& event) {
    Input::MouseButtonEvent local = event;
    local.setPosition(event.getPosition() - getBounds().min);
    // True also covers a container that ended during the call, so the base method does not run on
    // a dead object.
    if (routeMouseButton(local))
        return true;
    return Component::onMouseButton(event);
}

bool ControlContainer::onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) {
    return focus_ ? focus_->onKeyReleased(mask, key) : false;
}

bool ControlContainer::onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) {
    return focus_ ? focus_->onKeyPressed(mask, key) : false;
}

bool ControlContainer::onCharacter(ModifierMask mask, char character) {
    return focus_ ? focus_->onCharacter(mask, character) : false;
}

void ControlContainer::onBoundsChanged() {
    Component::onBoundsChanged();
    // Goes by index and reads the size each time, so a layout that changes the list leaves no
    // stale iterator behind.
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->layout();
}

void ControlContainer::onRender() {
    Graphics::RenderContext* context = getRenderContext();
    if (!context)
        return;
    context->checkError("Entering ControlContainer::onRender()");
    const TBoundingBox<2, int>& bounds = getBounds();
    // Leaves before the push, so that push and pop stay paired.
    if (!bounds.valid)
        return;
    const Transform origin(
        Vector3f(static_cast<float>(bounds.min[0]), static_cast<float>(bounds.min[1]), 0.0f));
    context->pushTransform(Graphics::MatrixMode::VIEW, origin);
    Component::onRender();
    context->popTransform(Graphics::MatrixMode::VIEW, origin);
    context->checkError("Exiting ControlContainer::onRender()");
}

void ControlContainer::renderContent() {
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->render();
}

TBoundingBox<2, int> ControlContainer::getLocalBounds() const {
    TBoundingBox<2, int> box = getBounds();
    // The max corner goes first because it needs the old min: (100, 50) to (300, 200) becomes (0,
    // 0) to (200, 150).
    box.max -= box.min;
    box.min = Vector2i(0, 0);
    return box;
}

} // namespace Quor::Interface
