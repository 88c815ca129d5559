/*
 * Defines the three shared constants and the enumeration's lookups; RenderContext::draw compares
 * these objects by address.
 */
#include "engine/graphics/PrimitiveClass.h"

namespace Quor::Graphics {

const PrimitiveClass PrimitiveClass::POINT("POINT");
const PrimitiveClass PrimitiveClass::LINE("LINE");
const PrimitiveClass PrimitiveClass::TRIANGLE("TRIANGLE");

QUOR_LINKED_ENUMERATION_LOOKUPS(PrimitiveClass)

} // namespace Quor::Graphics
