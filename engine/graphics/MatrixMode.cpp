#include "engine/graphics/MatrixMode.h"

namespace Quor::Graphics {

// Registration order is the ordinal order the OpenGL tables index by.
const MatrixMode MatrixMode::VIEW("VIEW");
const MatrixMode MatrixMode::PROJECTION("PROJECTION");
const MatrixMode MatrixMode::TEXTURE("TEXTURE");

QUOR_LINKED_ENUMERATION_LOOKUPS(MatrixMode)

} // namespace Quor::Graphics
