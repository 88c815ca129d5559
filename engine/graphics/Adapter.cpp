/*
 * Records the mode last set and restores the initial one on destroy.
 */
#include "engine/graphics/Adapter.h"

namespace Quor::Graphics {

bool Adapter::setDisplayMode(const DisplayMode& mode) {
    currentMode_ = mode;
    return true;
}

void Adapter::destroy() {
    // A virtual call that needs the live object, so it precedes the base destroy.
    setDisplayMode(initialMode_);
    ReferencedObjectImpl::destroy();
}

} // namespace Quor::Graphics
