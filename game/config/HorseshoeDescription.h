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

} // namespace Vantor::Config
