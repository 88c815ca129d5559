#include "gamekit/config/EngineServices.h"

namespace QuorGK::Config {

namespace {
const EngineServices* installed = nullptr;
}

EngineServices theEngineServices() {
    if (installed)
        return *installed;
    return EngineServices();
}

void installEngineServices(const EngineServices* services) { installed = services; }

} // namespace QuorGK::Config
