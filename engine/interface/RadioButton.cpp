/*
 * Draws a ring, with a dot while checked, from disks made once at construction, and keeps its
 * membership in a group in step with its own life. Checking the button makes the group uncheck the
 * others before its own state changes.
 */
#include "engine/interface/RadioButton.h"

#include "engine/base/Engine.h"
#include "engine/geometry/Disk.h"
#include "engine/geometry/GeometrySubsystem.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/math/Transform.h"

namespace Quor::Interface {

namespace {

// The ring's middle sits on the middle of the 12 x 12 box.
constexpr float CENTRE = 5.5f;

void drawDisk(Graphics::RenderContext& context, Geometry::Disk* disk, const Colour& colour) {
    if (!disk)
        return;
    // The default material first: the disk makes it current itself, and a change of material
    // after the colour would take the colour away.
    context.useMaterial(nullptr);
    context.setColor(colour[0], colour[1], colour[2], colour[3]);
    disk->render();
}

} // namespace

RadioButton::RadioButton(Desktop* desktop, const Vector2i& position,
                         const Std::Ref<RadioGroup>& group)
    : Component(desktop), StateButton(desktop, position) {
    Engine* engine = Engine::getInstance();
    if (auto* geometry = dynamic_cast<Geometry::GeometrySubsystem*>(
            engine ? engine->getGeometrySubsystem() : nullptr)) {
        // Without a geometry subsystem both disks stay empty, and drawDisk then draws nothing.
        geometry->createDisk(ring_, RING_OUTER_RADIUS, RING_INNER_RADIUS);
        geometry->createDisk(dot_, DOT_RADIUS, 0.0f);
    }
    setGroup(group);
}

// Leaving the group here keeps it from holding a pointer to a destroyed button.
RadioButton::~RadioButton() { setGroup(Std::Ref<RadioGroup>()); }

void RadioButton::setGroup(const Std::Ref<RadioGroup>& group) {
    if (group.get() == group_.get())
        return;
    // The old group is left before its reference is replaced, because the replacement may release
    // the last owner.
    if (group_)
        group_->remove(this);
    group_ = group;
    if (group_)
        group_->add(this);
}

void RadioButton::setChecked(bool checked) {
    // Only a change from unchecked to checked concerns the group.
    if (group_ && checked && !isChecked())
        group_->uncheckOthers(this);
    StateButton::setChecked(checked);
}

void RadioButton::renderContent() {
    StateButton::renderContent();
    Graphics::RenderContext* context = getRenderContext();
    const TBoundingBox<2, int>& b = getBounds();
    if (!context || !b.valid)
        return;
    Transform place;
    // Pixels 0 to 11 have their middle at 5.5, so a box starting at (20, 30) puts the disks at
    // (25.5, 35.5).
    place.setTranslation(Vector3f(static_cast<float>(b.min[0]) + CENTRE,
                                  static_cast<float>(b.min[1]) + CENTRE, 0.0f));
    context->pushTransform(Graphics::MatrixMode::VIEW, place);
    drawDisk(*context, ring_.get(), getFrameColour());
    if (isChecked())
        drawDisk(*context, dot_.get(), getCheckColour());
    context->popTransform(Graphics::MatrixMode::VIEW, place);
}

} // namespace Quor::Interface
