// The application's entity registry: registering many entities into a new table (a settings
// file's players at start-up), and a table of many where one entity at a time goes and a
// new one comes (throws, dust and states during play).
//     bench_EntityRegistry --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "engine/base/DefaultApplication.h"
#include "engine/entities/Entity.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Made without an engine, the entities take their ids from the registry under test only.
std::vector<std::unique_ptr<Quor::Entities::Entity>> makeEntities(int64_t n) {
    std::vector<std::unique_ptr<Quor::Entities::Entity>> v;
    for (int64_t i = 0; i < n; ++i)
        v.emplace_back(new Quor::Entities::Entity);
    return v;
}

void RegisterMany(benchmark::State& state) {
    const auto entities = makeEntities(state.range(0));
    for (auto _ : state) {
        Quor::Base::DefaultApplication app("Bench");
        for (const auto& e : entities)
            benchmark::DoNotOptimize(app.registerEntity(e.get()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReplaceOneOfMany(benchmark::State& state) {
    const auto entities = makeEntities(state.range(0));
    std::unique_ptr<Quor::Base::DefaultApplication> app;
    std::vector<uint32_t> ids;
    const auto fill = [&] {
        app = std::make_unique<Quor::Base::DefaultApplication>("Bench");
        ids.clear();
        for (const auto& e : entities)
            ids.push_back(app->registerEntity(e.get()));
    };
    fill();
    size_t at = 0, rounds = 0;
    for (auto _ : state) {
        app->unregisterEntity(ids[at]);
        ids[at] = app->registerEntity(entities[at].get());
        if (++at < ids.size())
            continue;
        at = 0;
        // A slot spends its generations after 65,535 uses: a new table before that.
        if (++rounds % 60000 == 0) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RegisterMany)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplaceOneOfMany)->Arg(1000)->Arg(60000);

} // namespace

BENCHMARK_MAIN();
