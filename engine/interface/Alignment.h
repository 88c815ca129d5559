// Where a control sits inside its container along one axis: at the start, in the middle or
// at the end. Each value moves an item's range inside the container's range and keeps the
// item's length; positions are in the container's client coordinates.
#pragma once
#include "engine/std/Enumeration.h"

namespace Quor::Interface {

class Alignment : public Std::Enumeration<Alignment> {
public:
    // A one-dimensional int range; max is exclusive.
    struct Range {
        bool valid = false;
        int min = 0;
        int max = 0;
    };

    static const Alignment MIN;
    static const Alignment CENTER;
    static const Alignment MAX;

    void place(Range& item, const Range& container) const { place_(item, container); }

private:
    using Placement = void (*)(Range& item, const Range& container);
    Alignment(const char* name, Placement place) : Enumeration(name), place_(place) {}

    Placement place_;
};

} // namespace Quor::Interface
