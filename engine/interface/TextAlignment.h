// How a text control places its measured text inside its bounds along one axis: a small
// strategy object that moves the text's range and keeps its length. Not the control's own
// place in its container (that is Alignment).
#pragma once
#include "engine/math/TBoundingBox.h"

namespace Quor::Interface {

class TextAlignment {
public:
    // A one-dimensional int range {valid, min, max}.
    using Range = TBoundingBox<1, int>;

    virtual ~TextAlignment() = default;
    // Moves the item along the axis inside the container; its length stays.
    virtual void align(Range& item, const Range& container) const = 0;
};

// The middle of the container; an item longer than the container starts before it.
class CenterText : public TextAlignment {
public:
    void align(Range& item, const Range& container) const override;
};

// Against one edge, with a margin of 3 pixels from it.
class JustifyText : public TextAlignment {
public:
    static constexpr int MARGIN = 3;

    // False: against the minimum side.
    explicit JustifyText(bool atMax) : atMax_(atMax) {}
    void align(Range& item, const Range& container) const override;

    bool isAtMax() const { return atMax_; }
    int getMargin() const { return margin_; }

private:
    bool atMax_;
    int margin_ = MARGIN;
};

// Aligns the box inside the container along one axis (0 x, 1 y); false, and nothing
// changed, when either box is invalid.
bool alignBoxOnAxis(TBoundingBox<2, int>& box, const TBoundingBox<2, int>& container,
                    const TextAlignment& alignment, int axis);

} // namespace Quor::Interface
