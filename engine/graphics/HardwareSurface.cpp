/*
 * Makes a surface change owner by way of none: going from texture A to B takes setOwner(surface,
 * nullptr), then setOwner(surface, B).
 */
#include "engine/graphics/HardwareSurface.h"

#include "engine/std/ErrorCode.h"

namespace Quor::Graphics {

void HardwareSurface::setOwner(HardwareSurface* surface, Texture* newOwner) {
    if (!surface)
        return;
    if ((newOwner && surface->owner_) || (!newOwner && !surface->owner_))
        throw Std::BAD_VALUE;
    surface->owner_ = newOwner;
}

} // namespace Quor::Graphics
