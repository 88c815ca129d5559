#include "engine/interface/Control.h"

#include "engine/interface/ControlContainer.h"

namespace Quor::Interface {

Control::~Control() {
    if (parentContainer_)
        parentContainer_->removeControl(this);
}

} // namespace Quor::Interface
