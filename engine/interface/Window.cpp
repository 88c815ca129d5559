/*
 * Ties a window to its parent window, which it points to but doesn't own, and turns left-button
 * presses into drags. A button event is offered in a fixed order: raising the window, ending a
 * drag, the controls, starting a drag. The first step that takes it ends the routing. dragging_
 * and the desktop's mouse capture are set and released together in that routing.
 */
#include "engine/interface/Window.h"

#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

namespace {
constexpr int LEFT_BUTTON = 0;
} // namespace

Window::Window(Desktop* desktop, bool draggable)
    : Component(desktop), ControlContainer(desktop), draggable_(draggable) {
    setBackgroundVisible(true);
    setBackgroundColour(0.0f, 0.0f, 0.0f);
}

Window::~Window() {
    if (parentWindow_) {
        // Leaving may deactivate the window, which must not end it a second time.
        closeOnDeactivate_ = false;
        parentWindow_->removeChild(this);
    }
}

void Window::setFillParent(bool fill) {
    if (fill == fillParent_)
        return;
    fillParent_ = fill;
    layout();
}

void Window::onDeactivated() {
    if (closeOnDeactivate_)
        destroy();
}

void Window::moveBy(const Vector2i& movement) {
    TBoundingBox<2, int> box = getBounds();
    box.translate(movement);
    setBounds(box);
}

void Window::notifyDeleted() {
    // The observers are told while parentWindow_ is still set.
    ControlContainer::notifyDeleted();
    if (parentWindow_) {
        closeOnDeactivate_ = false;
        parentWindow_->removeChild(this);
    }
}

Component* Window::getParent() const { return parentWindow_; }

void Window::layout() {
    ControlContainer::layout();
    if (!fillParent_ || !parentWindow_)
        return;
    const TBoundingBox<2, int>& parent = parentWindow_->getBounds();
    TBoundingBox<2, int> box;
    // Bounds count from the parent's min corner, so a parent from 50 to 250 gives a box from 0 to
    // 200.
    box.min = Vector2i(0, 0);
    box.max = parent.max - parent.min;
    box.valid = parent.valid;
    setBounds(box);
}

void Window::onVisibilityChanged() {
    ControlContainer::onVisibilityChanged();
    if (parentWindow_ && !isVisible())
        parentWindow_->onChildHidden(this);
}

void Window::routeMouseMove(const Vector2i& position, const Vector2i& movement) {
    if (dragging_) {
        moveBy(movement);
        return;
    }
    ControlContainer::routeMouseMove(position, movement);
}

bool Window::routeMouseButton(const Input::MouseButtonEvent& event) {
    const bool press = !event.isReleased();
    // A press used up here neither reaches a control nor starts a drag.
    if (press && parentWindow_ && parentWindow_->raiseChild(this))
        return true;
    // Tested before the controls, so the release that ends a drag isn't seen by them. Events of
    // other buttons still go on to them during a drag.
    if (dragging_ && !press && event.getButton() == LEFT_BUTTON) {
        dragging_ = false;
        if (Desktop* desktop = getDesktop())
            desktop->releaseMouseCapture(this);
        return true;
    }
    if (ControlContainer::routeMouseButton(event))
        return true;
    // Reached only when no control took the press, so a drag starts where the controls leave the
    // press unused.
    if (draggable_ && !dragging_ && press && event.getButton() == LEFT_BUTTON) {
        dragging_ = true;
        if (Desktop* desktop = getDesktop())
            desktop->setMouseCapture(this);
        return true;
    }
    return false;
}

void Window::setBackgroundColour(float red, float green, float blue) {
    setBackgroundColour(Colour(red, green, blue, 0.6f));
}

void Window::setParentWindow(ParentWindow* parent) {
    if (parent == parentWindow_)
        return;
    parentWindow_ = parent;
    // Runs for a null parent too; layout then lays out the container but skips the filling.
    relayout();
}

} // namespace Quor::Interface
