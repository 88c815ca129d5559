// A container that lives in a parent window: it comes to the front when pressed, can be
// dragged with the left button (holding the desktop's mouse capture meanwhile), can fill its
// parent, can close itself when another window comes to the front, and draws a translucent
// black background.
#pragma once
#include "engine/interface/ControlContainer.h"

namespace Quor::Interface {

class ParentWindow;

class Window : public ControlContainer {
public:
    Window(Desktop* desktop, bool draggable);
    // A window deleted outright, not destroyed, still leaves its parent's list.
    ~Window() override;

    // ---- Virtual operations of its own.

    virtual ParentWindow* getParentWindow() const { return parentWindow_; }
    // A change lays the window out.
    virtual void setFillParent(bool fill);
    // The window came to the front of its parent.
    virtual void onActivated() {}
    // Another window came to the front; a window that closes on that destroys itself.
    virtual void onDeactivated();
    virtual void relayout() { layout(); }
    // The bounds moved by the movement (an invalid box stays as it is).
    virtual void moveBy(const Vector2i& movement);

    // ---- Overrides.

    // Event 1 to the observers, then out of the parent window.
    void notifyDeleted() override;
    Component* getParent() const override;
    const Window* getWindow() const override { return this; }
    Window* getWindow() override { return this; }
    // Fills the parent when asked to.
    void layout() override;
    // A window that becomes invisible goes to the back of its siblings.
    void onVisibilityChanged() override;
    // While dragging, the window moves by the cursor's movement and nothing else.
    void routeMouseMove(const Vector2i& position, const Vector2i& movement) override;
    // A press brings the window forward (and is used up when it was behind); then the end
    // of a drag, the controls, and the start of a drag.
    bool routeMouseButton(const Input::MouseButtonEvent& event) override;

    // ---- The rest.

    using Component::setBackgroundColour;
    // At alpha 0.6.
    void setBackgroundColour(float red, float green, float blue);

    bool isFillParent() const { return fillParent_; }
    bool isDraggable() const { return draggable_; }
    bool isDragging() const { return dragging_; }
    bool isCloseOnDeactivate() const { return closeOnDeactivate_; }
    void setCloseOnDeactivate(bool close) { closeOnDeactivate_ = close; }

    // Only the parent window's add and remove operations call it; a change lays it out.
    void setParentWindow(ParentWindow* parent);

private:
    ParentWindow* parentWindow_ = nullptr;
    bool fillParent_ = false;
    bool dragging_ = false;
    bool draggable_;
    bool closeOnDeactivate_ = false;
};

} // namespace Quor::Interface
