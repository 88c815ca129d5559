/*
 * Routes a click through the virtual setChecked and fixes the size in setBounds, whatever box is
 * asked for.
 */
#include "engine/interface/StateButton.h"

namespace Quor::Interface {

StateButton::StateButton(Desktop* desktop, const Vector2i& position)
    : Component(desktop), Button(desktop) {
    // An empty box will do, since setBounds reads only the min corner: (5, 7) becomes (5, 7) to
    // (17, 19).
    setBounds(TBoundingBox<2, int>(position, position));
}

Colour StateButton::getCheckColour() const {
    return isEnabled() ? Colour(1.0f, 1.0f, 1.0f, 1.0f) : Colour(0.25f, 0.25f, 0.25f, 1.0f);
}

void StateButton::onClick() {
    const bool was = isChecked();
    setChecked(toggle_ ? !was : true);
    // Read back instead of assumed, so an override of setChecked that keeps the old state causes
    // no notification.
    if (isChecked() != was)
        notifyChanged();
}

void StateButton::onEnabledChanged() {
    Button::onEnabledChanged();
    setFrameColour(isEnabled() ? Colour(1.0f, 1.0f, 1.0f, 1.0f) : Colour(0.5f, 0.5f, 0.5f, 1.0f));
}

void StateButton::setBounds(const TBoundingBox<2, int>& bounds) {
    TBoundingBox<2, int> box;
    box.min = bounds.min;
    box.max = bounds.min + Vector2i(SIZE, SIZE);
    box.validate();
    Button::setBounds(box);
}

} // namespace Quor::Interface
