/*
 * Guards a rendering flag, so that begin can't be nested and the sprite mode stays fixed until end
 * clears it.
 */
#include "engine/graphics/PointState.h"

namespace Quor::Graphics {

bool PointState::setSpriteMode(bool on) {
    if (rendering_)
        throw "Currently rendering!";
    if (on == spriteMode_)
        return false;
    spriteMode_ = on;
    return true;
}

void PointState::begin() {
    if (rendering_)
        throw "Currently rendering!";
    rendering_ = true;
}

} // namespace Quor::Graphics
