#include "engine/graphics/ResourceBuffer.h"

namespace Quor::Graphics {

bool ResourceBuffer::setSize(uint32_t bytes) {
    if (bytes == size)
        return false;
    size = bytes;
    return true;
}

} // namespace Quor::Graphics
