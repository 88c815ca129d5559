// Uniform floats in [0, 1) from the program's random generator.
#pragma once
#include "engine/math/FloatGenerator.h"

namespace Quor {

class UniformRandomFloat : public FloatGenerator {
public:
    // rand() / 32768, computed in double and stored as a float.
    float next() override;
};

} // namespace Quor
