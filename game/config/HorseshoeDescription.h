// One horseshoe model: the model file and its placement relative to the horseshoe.
#pragma once
#include "engine/math/Transform.h"

#include <string>

namespace Vantor::Config {

struct HorseshoeDescription {
    HorseshoeDescription() = default;
    HorseshoeDescription(const std::string& file, const Quor::Transform& placement)
        : filename(file), transform(placement) {}

    std::string filename;      // a 3DS model
    Quor::Transform transform; // no part present when made empty
};

// Whether the horseshoe models may be drawn at this scale: from a hundredth to a hundred
// times their size. Beyond that a horseshoe can't be seen (at 0 it is gone, at 1e30 it
// swallows the view and its inertia overflows), a negative one mirrors it, and NaN is no
// size at all.
constexpr float MIN_HORSESHOE_SCALE = 0.01f;
constexpr float MAX_HORSESHOE_SCALE = 100.0f;
inline bool isHorseshoeScale(float scale) {
    return scale >= MIN_HORSESHOE_SCALE && scale <= MAX_HORSESHOE_SCALE;
}

} // namespace Vantor::Config
