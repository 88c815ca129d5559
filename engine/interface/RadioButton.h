// A state button drawn as a ring, white (grey while disabled), with a dot in the check
// colour while it is checked. Checked in a group, it unchecks the group's other members
// first; only a click tells anyone.
#pragma once
#include "engine/interface/RadioGroup.h"
#include "engine/interface/StateButton.h"
#include "engine/std/Ref.h"

namespace Quor::Geometry {
class Disk;
}

namespace Quor::Interface {

class RadioButton : public StateButton {
public:
    static constexpr float RING_OUTER_RADIUS = 6.15f;
    static constexpr float RING_INNER_RADIUS = 5.35f;
    static constexpr float DOT_RADIUS = 3.25f;

    // The disks come from the engine's geometry subsystem; without one nothing is drawn.
    RadioButton(Desktop* desktop, const Vector2i& position, const Std::Ref<RadioGroup>& group);
    // Leaves its group.
    ~RadioButton() override;

    void setChecked(bool checked) override;
    void renderContent() override;

    // Leaves the old group and joins the new one (none leaves only).
    void setGroup(const Std::Ref<RadioGroup>& group);
    RadioGroup* getGroup() const { return group_.get(); }

private:
    Std::Ref<Geometry::Disk> ring_;
    Std::Ref<Geometry::Disk> dot_;
    Std::Ref<RadioGroup> group_;
};

} // namespace Quor::Interface
