/*
 * Defines the lock modes by what the holder of the lock may do with the memory.
 */
#include "engine/graphics/BufferAccess.h"

namespace Quor::Graphics {

const BufferAccess BufferAccess::READ_ONLY("READ_ONLY", true, false);
const BufferAccess BufferAccess::OVERWRITE("OVERWRITE", false, true);
const BufferAccess BufferAccess::READ_WRITE("READ_WRITE", true, true);
// Same flags as OVERWRITE, so only comparing the value itself tells them apart.
const BufferAccess BufferAccess::PARTIAL_OVERWRITE("PARTIAL_OVERWRITE", false, true);

QUOR_LINKED_ENUMERATION_LOOKUPS(BufferAccess)

} // namespace Quor::Graphics
