// The sounds' share of the start and their cost after it. The clips the shipped
// "Settings.xml" lists are added to a sound set on the real audio device (SDL's dummy driver
// unless another is set), as the settings' load does at the start; then every clip's sound
// is fetched, as the cues' first plays do. A hostile file's many cues on one clip go the same
// way, with the resident set after the adding as a counter. The clips are read from a copy of
// the run folder's "Sounds" (the folder beside the build's bench folder, or QUOR_GAME_DIR).
//     bench_SoundSetLoad --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include "engine/audio/Sound.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/Logger.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SoundClip.h"
#include "gamekit/config/SoundSet.h"

#include "bench/BenchSupport.h"
#include "tests/support/AudioWindow.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Clips = std::vector<std::pair<std::string, std::string>>; // cue, file

// The cue and file of every clip the shipped settings list, in their order.
Clips shippedClips(const fs::path& runFolder) {
    std::ifstream in(runFolder / "Settings.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::regex element(R"re(<(Sound) name="([^"]*)"|<(Clip) filename="([^"]*)")re");
    Clips clips;
    std::string cue;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), element);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched)
            cue = (*it)[2];
        else
            clips.emplace_back(cue, (*it)[4]);
    }
    return clips;
}

// A copy of the run folder's sounds as the current directory, the audio device open and the
// kit's services on them.
class Setup {
public:
    Setup() : run_(Bench::runFolder()) {
        fs::copy(run_ / "Sounds", folder_.root() / "Sounds", fs::copy_options::recursive);
        theLogger.setLevel(1);
        audio_ = new Quor::Audio::DirectX::AudioSubsystem_DS8(QuorTest::audioWindow());
        services_.audio = audio_;
        services_.storage = &storage_;
        QuorGK::Config::installEngineServices(&services_);
    }
    ~Setup() {
        QuorGK::Config::installEngineServices(nullptr);
        audio_->release();
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    const fs::path& runFolder() const { return run_; }

private:
    fs::path run_;
    QuorTest::TempDir folder_;
    Quor::Filesystem::NativeStorage_Win storage_;
    Quor::Audio::AudioSubsystem* audio_ = nullptr;
    QuorGK::Config::EngineServices services_;
};

void addAll(QuorGK::Config::SoundSet& set, const Clips& clips) {
    for (const auto& [cue, file] : clips)
        set.addClip(cue, file);
}

// The resident set of this process in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// With fetched, every clip's sound is fetched after the adding, as the cues' first plays do.
void ShippedClips(benchmark::State& state, bool fetched) {
    Setup setup;
    const Clips clips = shippedClips(setup.runFolder());
    for (auto _ : state) {
        auto set = std::make_unique<QuorGK::Config::SoundSet>();
        addAll(*set, clips);
        for (const auto& cue : set->getCues())
            for (const auto& clip : cue.second)
                if (fetched)
                    benchmark::DoNotOptimize(clip->getSound());
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(clips.size());
}

void ManyCuesOnOneClip(benchmark::State& state) {
    Setup setup;
    Clips clips;
    for (int64_t i = 0; i < state.range(0); ++i)
        clips.emplace_back("Cue" + std::to_string(i), "Sounds/Yay.wav");
    const double before = residentMegabytes();
    double grown = 0;
    for (auto _ : state) {
        auto set = std::make_unique<QuorGK::Config::SoundSet>();
        addAll(*set, clips);
        state.PauseTiming();
        grown = residentMegabytes() - before;
        set.reset();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = grown;
}

BENCHMARK_CAPTURE(ShippedClips, Added, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedClips, AddedAndEveryClipFetched, true)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyCuesOnOneClip)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Bench::runOffscreen(argc, argv); }
