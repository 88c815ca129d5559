/*
 * Defines the two index types with their sizes in bytes.
 */
#include "engine/graphics/IndexType.h"

namespace Quor::Graphics {

const IndexType IndexType::UINT16("UINT16", 2);
const IndexType IndexType::UINT32("UINT32", 4);

QUOR_LINKED_ENUMERATION_LOOKUPS(IndexType)

} // namespace Quor::Graphics
