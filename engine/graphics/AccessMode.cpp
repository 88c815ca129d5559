/*
 * Defines the four combinations of read and write and links each to the others, so one flag is
 * changed by following a pointer, without a search. Where the flag already has the wanted state,
 * the link leads back to the value itself.
 */
#include "engine/graphics/AccessMode.h"

namespace Quor::Graphics {

// The links name values defined further down; only their addresses are kept.
const AccessMode AccessMode::NONE("NONE", false, false, AccessMode::READ_ONLY, AccessMode::NONE,
                                  AccessMode::WRITE_ONLY, AccessMode::NONE);
// The links stand in the order withRead, withoutRead, withWrite, withoutWrite: here READ_ONLY,
// NONE, READ_WRITE, READ_ONLY.
const AccessMode AccessMode::READ_ONLY("READ_ONLY", true, false, AccessMode::READ_ONLY,
                                       AccessMode::NONE, AccessMode::READ_WRITE,
                                       AccessMode::READ_ONLY);
const AccessMode AccessMode::WRITE_ONLY("WRITE_ONLY", false, true, AccessMode::READ_WRITE,
                                        AccessMode::WRITE_ONLY, AccessMode::WRITE_ONLY,
                                        AccessMode::NONE);
const AccessMode AccessMode::READ_WRITE("READ_WRITE", true, true, AccessMode::READ_WRITE,
                                        AccessMode::WRITE_ONLY, AccessMode::READ_WRITE,
                                        AccessMode::READ_ONLY);

QUOR_LINKED_ENUMERATION_LOOKUPS(AccessMode)

} // namespace Quor::Graphics
