/*
 * Moves a box along one axis: alignBoxOnAxis copies that axis of both boxes into one-dimensional
 * ranges, lets the strategy move the item's range, then applies the resulting shift to the box,
 * whose length and other axis stay as they were.
 */
#include "engine/interface/TextAlignment.h"

namespace Quor::Interface {

namespace {

int length(const TextAlignment::Range& r) { return r.valid ? r.max[0] - r.min[0] : 0; }

// Moving an invalid range changes nothing.
void moveTo(TextAlignment::Range& r, int min) {
    if (!r.valid)
        return;
    const int shift = min - r.min[0];
    r.min[0] += shift;
    r.max[0] += shift;
}

} // namespace

// An item of 15 in a container from 0 to 10 starts at -5 / 2 = -2, not -3.
void CenterText::align(Range& item, const Range& container) const {
    // C++ division truncates toward zero.
    moveTo(item, container.min[0] + (length(container) - length(item)) / 2);
}

void JustifyText::align(Range& item, const Range& container) const {
    // In a container from 0 to 100, an item of 20 with a margin of 3 ends up at 77 to 97.
    if (atMax_)
        moveTo(item, container.max[0] - (item.max[0] - item.min[0]) - margin_);
    else
        moveTo(item, container.min[0] + margin_);
}

bool alignBoxOnAxis(TBoundingBox<2, int>& box, const TBoundingBox<2, int>& container,
                    const TextAlignment& alignment, int axis) {
    if (!box.valid || !container.valid)
        return false;
    TextAlignment::Range item(TVectorN<1, int>(box.min[axis]), TVectorN<1, int>(box.max[axis]));
    const TextAlignment::Range room(TVectorN<1, int>(container.min[axis]),
                                    TVectorN<1, int>(container.max[axis]));
    alignment.align(item, room);
    const int shift = item.min[0] - box.min[axis];
    box.min[axis] += shift;
    box.max[axis] += shift;
    return true;
}

} // namespace Quor::Interface
