// The box a text control needs to show a text whole: the text's own box with room on the
// right for the margin the control leaves before the text, since the control cuts its text
// at its right edge.
#pragma once
#include "engine/interface/TextAlignment.h"
#include "engine/math/TBoundingBox.h"

namespace QuorGK::Interface {

inline Quor::TBoundingBox<2, int> withTextMargin(Quor::TBoundingBox<2, int> box) {
    if (box.valid)
        box.max[0] += Quor::Interface::JustifyText::MARGIN;
    return box;
}

} // namespace QuorGK::Interface
