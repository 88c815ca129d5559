// An element that lives in a control container: it knows its container, can be disabled,
// and can be placed inside the container by a horizontal and a vertical alignment.
#pragma once
#include "engine/interface/Component.h"

namespace Quor::Interface {

class Alignment;
class ControlContainer;

class Control : public virtual Component {
public:
    explicit Control(Desktop* desktop) : Component(desktop) {}
    // A control deleted outright, not destroyed, still leaves its container's list.
    ~Control() override;

    // ---- Virtual operations of its own.

    virtual void setEnabled(bool enabled);
    // Event 0 to the observers: the user acted on the control.
    virtual void notifyChanged();
    virtual void onEnabledChanged() {}

    // ---- Overrides.

    // Event 1 to the observers, then out of the container.
    void notifyDeleted() override;
    Component* getParent() const override;
    const Window* getWindow() const override;
    Window* getWindow() override;
    // Places the control inside its container along the aligned axes.
    void layout() override;

    bool isEnabled() const { return enabled_; }
    void disable() { setEnabled(false); }

    ControlContainer* getParentContainer() const { return parentContainer_; }
    // Only the container's add and remove operations call it; a change lays the control out.
    void setParentContainer(ControlContainer* container);

    // None: the control keeps its own place on that axis.
    void setHorizontalAlignment(const Alignment* alignment);
    void setVerticalAlignment(const Alignment* alignment);
    const Alignment* getHorizontalAlignment() const { return horizontal_; }
    const Alignment* getVerticalAlignment() const { return vertical_; }

private:
    ControlContainer* parentContainer_ = nullptr;
    bool enabled_ = true;
    const Alignment* horizontal_ = nullptr;
    const Alignment* vertical_ = nullptr;
};

} // namespace Quor::Interface
