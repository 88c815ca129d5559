// An element that owns controls, in the order they were added. It watches each control so
// that a control destroyed elsewhere leaves the list at once.
#pragma once
#include "engine/interface/Component.h"
#include "engine/std/Observer.h"

#include <vector>

namespace Quor::Interface {

class Control;

class ControlContainer : public Quor::Std::Observer, public virtual Component {
public:
    explicit ControlContainer(Desktop* desktop);
    ~ControlContainer() override;

    // Takes the control over (from its previous container, if any).
    void addControl(Control* control);
    // Hands the control back to the caller; false when it is not here.
    bool removeControl(Control* control);
    const std::vector<Control*>& getControls() const { return controls_; }

    void notify(Quor::Std::Subject* subject, int event) override;

private:
    std::vector<Control*> controls_;
};

} // namespace Quor::Interface
