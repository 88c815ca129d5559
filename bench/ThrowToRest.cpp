// One throw from its launch to its rest: the level's physics step run frame after frame
// (1/60 s of game time each, as fast as it runs) until the horseshoe lies still, on
// "Meadow" loaded from its file. A table of 48 launches (speeds 6 to 10 m/s toward the
// stake, spins 0 to 20 rad/s, four orientations) is thrown each iteration; the figure is
// the median time of one throw, with the 90th percentile, the slowest throw and the mean
// number of frames and collision events beside it.
//
// Build and run (Release, from the repository root):
//     cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
//     cmake --build build/release -j16 --target bench_ThrowToRest gamedata &&
//     build/release/bench/bench_ThrowToRest
// (on SDL's offscreen driver unless the environment names another)
// The run folder is QUOR_GAME_DIR, else the build's "game" folder beside "bench".
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"

#include "bench/BenchSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Horseshoe;

class BenchApplication : public Quor::Base::BasicApplication {
public:
    BenchApplication() : BasicApplication("Vantor") {}
    static Quor::Base::Application* make() { return new BenchApplication; }
};

struct Launch {
    TQuaternion rotation;
    Vector3f velocity, spin;
    float across;
};

std::vector<Launch> launches() {
    const TQuaternion orientations[] = {TQuaternion(),
                                        TQuaternion::fromAxisAngle(-90, Vector3f(1, 0, 0)),
                                        TQuaternion::fromAxisAngle(30, Vector3f(0.3f, 1, 0)),
                                        TQuaternion::fromAxisAngle(160, Vector3f(0, 0, 1))};
    std::vector<Launch> out;
    int i = 0;
    for (float speed : {6.0f, 8.0f, 10.0f})
        for (float spin : {0.0f, 5.0f, 12.0f, 20.0f})
            for (const TQuaternion& rotation : orientations) {
                const float up = 0.35f + 0.05f * float(i % 5);
                out.push_back(Launch{rotation,
                                     Vector3f(0, std::cos(up) * speed, std::sin(up) * speed),
                                     Vector3f(spin, 0, 0.1f * spin), 0.1f * float(i % 7 - 3)});
                ++i;
            }
    return out;
}

void ThrowToRest(benchmark::State& state) {
    QuorTest::TempDir folder;
    fs::create_directory("Levels");
    for (const auto& entry : fs::directory_iterator(Bench::runFolder() / "Levels"))
        fs::create_symlink(fs::absolute(entry.path()),
                           fs::path("Levels") / entry.path().filename());
    std::ofstream("Quor.ini") << "engine.loglevel = 1\nengine.randseed = 1\n";

    DefaultEngineSubsystemFactory factory;
    Engine::setApplicationMaker(&BenchApplication::make);
    Engine* engine = Engine::createInstance(factory);
    Quor::Base::Application* app = engine->getApplication();
    auto* game = new QuorTest::TestGame(app);
    app->addChild(EntityHandle<Quor::Entities::Entity>(game));
    auto* rules = QuorTest::newRules(game);
    game->addChild(EntityHandle<Quor::Entities::Entity>(rules));
    game->setLevel(rules);
    EntityHandle<Vantor::Entities::Level> made =
        Vantor::Entities::createLevel(rules, "Levels/Meadow.xml");
    rules->addChild(EntityHandle<Quor::Entities::Entity>(made));
    Vantor::Entities::Level& level = *made.get();
    rules->findStakes(&level);
    Vector3f stake;
    rules->getStakes().at(0).get()->localToWorldPoint(stake);

    auto* h = new Horseshoe(Quor::Transform(), level.getHorseshoeModelScale());
    level.addChild(EntityHandle<Quor::Entities::Entity>(h));
    rules->getHorseshoes().emplace_back(h);

    const std::vector<Launch> table = launches();
    std::vector<double> times;
    double frames = 0, events = 0, throws = 0;
    for (auto _ : state) {
        std::vector<double> round;
        for (const Launch& launch : table) {
            Vector3f from = stake + Vector3f(launch.across, -8, 0);
            Vector3f ground;
            level.getHeightField()->getSurfacePoint(Quor::Vector2f(from[0], from[1]), ground);
            h->editTransform().editTranslation() = ground + Vector3f(0, 0, 1.2f);
            h->editTransform().editRotation() = launch.rotation;
            h->clearRestingContacts();
            h->setVelocity(launch.velocity);
            h->setAngularVelocity(launch.spin);
            h->setInFlight();
            level.getHorseshoesInMotion().emplace_back(h);
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < 1200 && !level.hasNoHorseshoesInMotion(); ++frame) {
                level.simulate();
                ++frames;
                events += level.getLastFrameEventCount();
            }
            round.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            level.getHorseshoesInMotion().clear();
            ++throws;
        }
        std::sort(round.begin(), round.end());
        state.SetIterationTime(round[round.size() / 2]);
        times.insert(times.end(), round.begin(), round.end());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
    state.counters["max_ms"] = times.back() * 1e3;
    state.counters["frames"] = frames / throws;
    state.counters["events"] = events / throws;

    Engine::destroyInstance();
    Engine::setApplicationMaker(nullptr);
}

BENCHMARK(ThrowToRest)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return Bench::runOffscreen(argc, argv); }
