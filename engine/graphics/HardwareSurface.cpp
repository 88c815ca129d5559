#include "engine/graphics/HardwareSurface.h"

namespace Quor::Graphics {

void HardwareSurface::setOwner(HardwareSurface* surface, Texture* newOwner) {
    if (!surface)
        return;
    if ((newOwner && surface->owner) || (!newOwner && !surface->owner))
        throw 3;
    surface->owner = newOwner;
}

} // namespace Quor::Graphics
