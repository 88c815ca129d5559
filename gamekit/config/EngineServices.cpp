/*
 * Decides which audio and storage services the game kit uses: an installed set wins, otherwise the
 * running engine is asked anew on each call.
 */
#include "gamekit/config/EngineServices.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/base/Engine.h"
#include "engine/filesystem/StorageSubsystem.h"

namespace QuorGK::Config {

namespace {
const EngineServices* installed = nullptr;
}

EngineServices theEngineServices() {
    if (installed)
        return *installed;
    EngineServices services;
    if (Engine* engine = Engine::getInstance()) {
        // Null when the engine's audio subsystem is of another type.
        services.audio = dynamic_cast<Quor::Audio::AudioSubsystem*>(engine->getAudioSubsystem());
        services.storage = engine->getStorageSubsystem();
    }
    return services;
}

void installEngineServices(const EngineServices* services) { installed = services; }

} // namespace QuorGK::Config
