#include "engine/graphics/HardwareSurface.h"

#include "engine/std/ErrorCode.h"

namespace Quor::Graphics {

void HardwareSurface::setOwner(HardwareSurface* surface, Texture* newOwner) {
    if (!surface)
        return;
    if ((newOwner && surface->owner) || (!newOwner && !surface->owner))
        throw Std::BAD_VALUE;
    surface->owner = newOwner;
}

} // namespace Quor::Graphics
