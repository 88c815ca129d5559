// A sphere about the origin.
#pragma once
#include "engine/geometry/ExtrudedCircularQuadric.h"

namespace Quor::Geometry {

class Sphere : public virtual ExtrudedCircularQuadric {};

} // namespace Quor::Geometry
