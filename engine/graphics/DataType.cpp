/*
 * Defines the two vertex value types and their sizes in bytes.
 */
#include "engine/graphics/DataType.h"

namespace Quor::Graphics {

const DataType DataType::FLOAT("FLOAT", 4);
const DataType DataType::BYTE("BYTE", 1);

QUOR_LINKED_ENUMERATION_LOOKUPS(DataType)

} // namespace Quor::Graphics
