// Fuzzes the loading of "Settings.xml" with arbitrary bytes as the file, written in the
// current folder (the fuzz run's own). Clips name files that the silent audio subsystem only
// looks for.
#include "engine/audio/NullAudioSubsystem.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "fuzz/FuzzInput.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SettingsManager.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>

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
    if (!FuzzInput::writeAs("Settings.xml", data, size))
        return 0;

    QuorGK::Config::SettingsManager manager("Vantor");
    if (manager.load())
        manager.save();
    return 0;
}
