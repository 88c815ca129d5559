#include "engine/graphics/Adapter.h"

namespace Quor::Graphics {

bool Adapter::setDisplayMode(const DisplayMode& mode) {
    currentMode = mode;
    return true;
}

void Adapter::destroy() {
    setDisplayMode(initialMode);
    ReferencedObjectImpl::destroy();
}

} // namespace Quor::Graphics
