/*
 * Places an item's range within a container, rewriting it in place with coordinates that count
 * from the container's start.
 */
#include "engine/interface/Alignment.h"

namespace Quor::Interface {

namespace {

int length(const Alignment::Range& r) { return r.valid ? r.max - r.min : 0; }

void placeMin(Alignment::Range& item, const Alignment::Range&) {
    item.max = item.max - item.min;
    item.min = 0;
}

void placeCenter(Alignment::Range& item, const Alignment::Range& container) {
    int extent = item.max - item.min;
    // Container 100 and item 30 give start 35, so 35 to 65. An item of 15 in 10 starts at -5 / 2 =
    // -2.
    int start = (length(container) - length(item)) / 2; // C++ division truncates toward zero
    item.min = start;
    item.max = start + extent;
}

void placeMax(Alignment::Range& item, const Alignment::Range& container) {
    // In a container of 100, an item at 10 to 40 shifts by 60 to 70 to 100.
    int shift = length(container) - item.max;
    item.min += shift;
    item.max += shift;
}

} // namespace

// Registered in this order: the ordinals are 0, 1, 2.
const Alignment Alignment::MIN("MIN", placeMin);
const Alignment Alignment::CENTER("CENTER", placeCenter);
const Alignment Alignment::MAX("MAX", placeMax);

} // namespace Quor::Interface
