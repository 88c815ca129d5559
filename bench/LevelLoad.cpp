// The time from a level start to the level's first drawn frame, on the game's "Meadow": the
// level read from its file (the reader, the height and colour maps, the painted pit, the
// models, the sky), set down on its terrain, one engine frame, and the scene drawn as the
// application window's 3-D background (which uploads its textures and builds the terrain's
// geometry), timed to glFinish. The engine (800 x 600, SDL's offscreen driver, software GL)
// starts before the clock runs.
//
// Cold: a fresh engine each time, so nothing is cached yet, as for the first level a game
// shows. Warm: one engine, so the models, the height map and the sky's faces come from the
// caches, as for every later level of play. Report the medians:
//     bench_LevelLoad --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/io/Logger.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"

#include "bench/BenchSupport.h"
#include "tests/support/Background3D.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Quor::Entities::EntityHandle;

// A folder of its own as the current directory, its "Levels" linking the run folder's.
class BenchFolder : public QuorTest::TempDir {
public:
    BenchFolder() {
        fs::create_directory_symlink(fs::absolute(previous() / Bench::runFolder() / "Levels"),
                                     root() / "Levels");
        QuorTest::writeFile("Quor.ini",
                            "engine.loglevel = 1\ngraphics.size.x = 800\ngraphics.size.y = 600\n");
    }
};

// The engine with a game whose level of play shows the level made in it.
class Running {
public:
    Running() {
        Engine::setApplicationMaker([]() -> Quor::Base::Application* {
            return new Quor::Base::BasicApplication("Vantor");
        });
        engine = Engine::createInstance(factory);
        theLogger.setLevel(1);
        app = dynamic_cast<Quor::Base::BasicApplication*>(engine->getApplication());
        game = new QuorTest::TestGame(app);
        app->addChild(EntityHandle<Quor::Entities::Entity>(game));
        app->setGame(game);
    }
    ~Running() {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
    }

    // Starts the level and draws its first frame; the seconds it took.
    double startAndDraw(const char* file) {
        const auto start = std::chrono::steady_clock::now();
        auto* rules = QuorTest::newRules(game);
        game->addChild(EntityHandle<Quor::Entities::Entity>(rules));
        game->setLevel(rules);
        EntityHandle<Vantor::Entities::Level> level = Vantor::Entities::createLevel(rules, file);
        rules->addChild(EntityHandle<Quor::Entities::Entity>(level));
        engine->update();
        engine->render();
        engine->postRender();
        // The scene as the application window frames it once its 3-D background sets up its
        // own view (the window's frame doesn't yet).
        QuorTest::drawBackground3D(*app);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        game->setLevel(nullptr);
        rules->getCamera().destroy();
        rules->destroy();
        return std::chrono::duration<double>(end - start).count();
    }

    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Base::BasicApplication* app = nullptr;
    Vantor::Entities::Game* game = nullptr;
};

void MeadowColdToFirstFrame(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        Running running;
        state.SetIterationTime(running.startAndDraw("Levels/Meadow.xml"));
    }
}

void MeadowWarmToFirstFrame(benchmark::State& state) {
    BenchFolder folder;
    Running running;
    running.startAndDraw("Levels/Meadow.xml"); // fills the caches
    for (auto _ : state)
        state.SetIterationTime(running.startAndDraw("Levels/Meadow.xml"));
}

BENCHMARK(MeadowColdToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MeadowWarmToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return Bench::runOffscreen(argc, argv); }
