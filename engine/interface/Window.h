// A window: a control container that sits in a parent window.
#pragma once
#include "engine/interface/ControlContainer.h"

namespace Quor::Interface {

class ParentWindow;

class Window : public ControlContainer {
public:
    Window(Desktop* desktop, bool draggable)
        : Component(desktop), ControlContainer(desktop), draggable_(draggable) {}
    // A window deleted outright still leaves its parent's list.
    ~Window() override;

    ParentWindow* getParentWindow() const { return parentWindow_; }
    // Set only by the parent window's add and remove operations.
    void setParentWindow(ParentWindow* parent) { parentWindow_ = parent; }

    // The window takes its parent's whole client area.
    virtual void setFillParent(bool fill) { fillParent_ = fill; }
    bool isFillParent() const { return fillParent_; }
    bool isDraggable() const { return draggable_; }

private:
    ParentWindow* parentWindow_ = nullptr;
    bool fillParent_ = false;
    bool draggable_;
};

} // namespace Quor::Interface
