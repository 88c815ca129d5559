// An element that sits in a control container and is placed there by its alignments.
#pragma once
#include "engine/interface/Component.h"

namespace Quor::Interface {

class Alignment;
class ControlContainer;

class Control : public virtual Component {
public:
    explicit Control(Desktop* desktop) : Component(desktop) {}
    // A control deleted outright still leaves its container's list.
    ~Control() override;

    ControlContainer* getParentContainer() const { return parentContainer_; }
    // Set only by the container's add and remove operations.
    void setParentContainer(ControlContainer* container) { parentContainer_ = container; }

    // null: the control keeps its own place on that axis.
    void setHorizontalAlignment(const Alignment* alignment) { horizontal_ = alignment; }
    void setVerticalAlignment(const Alignment* alignment) { vertical_ = alignment; }
    const Alignment* getHorizontalAlignment() const { return horizontal_; }
    const Alignment* getVerticalAlignment() const { return vertical_; }

private:
    ControlContainer* parentContainer_ = nullptr;
    const Alignment* horizontal_ = nullptr;
    const Alignment* vertical_ = nullptr;
};

} // namespace Quor::Interface
