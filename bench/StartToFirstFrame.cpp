// The time from the start of the game to its first swapped frame: the engine made with the
// game's factory and application (window, OpenGL context, every subsystem, the
// application's start-up), the messages of the newly shown window dispatched, and one
// frame run, as the main loop's first pass does. Each run starts in a fresh copy of the
// game's run folder (the folder beside the build's bench folder, or QUOR_GAME_DIR), on
// SDL's offscreen driver unless another is set. Report the median of the repetitions:
//     bench_StartToFirstFrame --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include "engine/base/Engine.h"
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Events.h"
#include "game/base/EngineHooks.h"

#include "bench/BenchSupport.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the run folder as the current directory while it lives.
class FreshRunFolder : public QuorTest::TempDir {
public:
    FreshRunFolder() {
        fs::copy(previous() / Bench::runFolder(), root(), fs::copy_options::recursive);
        for (const char* written : {"Quor.ini", "Settings.xml", "debug.txt"})
            fs::remove(root() / written);
    }
};

void StartToFirstFrame(benchmark::State& state) {
    namespace Host = Quor::Platform::Host;
    for (auto _ : state) {
        FreshRunFolder folder;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<EngineSubsystemFactory> factory(createEngineSubsystemFactory());
        Engine::setApplicationMaker(&createApplication);
        Engine* engine = Engine::createInstance(*factory);
        factory.reset();
        Host::Message message;
        while (Host::theEvents().peekMessage(message))
            Host::dispatchMessage(message);
        engine->update();
        engine->render();
        engine->postRender();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        Engine::destroyInstance();
    }
}

BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return Bench::runOffscreen(argc, argv); }
