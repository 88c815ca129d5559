// Fuzzes the loading of "Settings.xml" with arbitrary bytes as the file, written in the
// current folder (the fuzz run's own). Clips name files that the silent audio subsystem only
// looks for.
#include "engine/audio/NullAudioSubsystem.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SettingsManager.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdio>

namespace {

struct Setup {
    Setup() {
        xercesc::XMLPlatformUtils::Initialize();
        audio = new Quor::Audio::NullAudioSubsystem;
        services.audio = audio;
        services.storage = &storage;
        QuorGK::Config::installEngineServices(&services);
    }
    Quor::Filesystem::NativeStorage_Win storage;
    Quor::Audio::NullAudioSubsystem* audio = nullptr;
    QuorGK::Config::EngineServices services;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::FILE* file = std::fopen("Settings.xml", "wb");
    if (!file)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    QuorGK::Config::SettingsManager manager("Vantor");
    if (manager.load())
        manager.save();
    return 0;
}
