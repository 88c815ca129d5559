#include "engine/graphics/PointState.h"

namespace Quor::Graphics {

bool PointState::setSpriteMode(bool on) {
    if (rendering)
        throw "Currently rendering!";
    if (on == spriteMode)
        return false;
    spriteMode = on;
    return true;
}

void PointState::begin() {
    if (rendering)
        throw "Currently rendering!";
    rendering = true;
}

} // namespace Quor::Graphics
