// What the game kit's settings take from the engine: the audio subsystem that loads the
// clips and the storage that holds "Settings.xml" and the clip files. Tests install their
// own in place of the engine's.
#pragma once

namespace Quor::Audio {
class AudioSubsystem;
}
namespace Quor::Filesystem {
class StorageDevice;
}

namespace QuorGK::Config {

struct EngineServices {
    Quor::Audio::AudioSubsystem* audio = nullptr;
    Quor::Filesystem::StorageDevice* storage = nullptr;
};

// The installed services, else the running engine's (empty without an engine).
EngineServices theEngineServices();
// Installs services (not owned, kept until replaced); nullptr goes back to the engine's.
void installEngineServices(const EngineServices* services);

} // namespace QuorGK::Config
