/*
 * Changes only the recorded byte count; this base step allocates and copies nothing.
 */
#include "engine/graphics/ResourceBuffer.h"

namespace Quor::Graphics {

bool ResourceBuffer::setSize(uint32_t bytes) {
    if (bytes == size_)
        return false;
    size_ = bytes;
    return true;
}

} // namespace Quor::Graphics
