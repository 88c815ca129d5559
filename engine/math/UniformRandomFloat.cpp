/*
 * Multiplies each draw by 1/32768, so 16384 becomes 0.5.
 */
#include "engine/math/UniformRandomFloat.h"

#include "engine/math/Random.h"

namespace Quor {

float UniformRandomFloat::next() { return static_cast<float>(Quor::rand() * (1.0 / 32768.0)); }

} // namespace Quor
