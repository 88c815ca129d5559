// Loading a "Settings.xml" of n sounds, one clip each, through the game kit's settings
// manager: parse, walk and clip lookup, with the silent audio subsystem and the native storage
// on a temporary run folder. The time should grow with n, not with its square:
//     bench_SettingsLoad --benchmark_counters_tabular=true
#include "engine/audio/NullAudioSubsystem.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/Logger.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SettingsManager.h"
#include "gamekit/config/SoundSet.h"

#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

namespace {

void SettingsLoad(benchmark::State& state) {
    const int sounds = static_cast<int>(state.range(0));
    QuorTest::TempDir folder;
    QuorTest::writeFile("Sounds/Clip.wav", "x");
    std::string file = "<?xml version=\"1.0\"?>\n<Vantor><Sounds>";
    for (int i = 0; i < sounds; ++i)
        file += "<Sound name=\"Cue" + std::to_string(i) +
                "\"><Clip filename=\"Sounds/Clip.wav\"/></Sound>";
    QuorTest::writeFile("Settings.xml", file + "</Sounds></Vantor>\n");

    xercesc::XMLPlatformUtils::Initialize();
    theLogger.setLevel(2);
    Quor::Filesystem::NativeStorage_Win storage;
    // One for the whole program, as the engine's is.
    static auto* audio = new Quor::Audio::NullAudioSubsystem;
    QuorGK::Config::EngineServices services;
    services.audio = audio;
    services.storage = &storage;
    QuorGK::Config::installEngineServices(&services);
    for (auto _ : state) {
        QuorGK::Config::SettingsManager manager("Vantor");
        if (!manager.load() || manager.getSoundSet()->getCues().size() != size_t(sounds))
            state.SkipWithError("the file didn't load whole");
    }
    QuorGK::Config::installEngineServices(nullptr);
    xercesc::XMLPlatformUtils::Terminate();
    state.counters["sounds"] = sounds;
}

} // namespace

BENCHMARK(SettingsLoad)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
