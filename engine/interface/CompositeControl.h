// A control that is also a container of controls: it sits in a container like any control
// and keeps child controls of its own, in its own client coordinates. Its frame is drawn
// under the children, and the children follow its enabled state.
#pragma once
#include "engine/interface/Control.h"
#include "engine/interface/ControlContainer.h"

namespace Quor::Interface {

class CompositeControl : public ControlContainer, public virtual Control {
public:
    explicit CompositeControl(Desktop* desktop);

    void onEnabledChanged() override;
};

} // namespace Quor::Interface
