// Loading and saving the game's settings: a file as a player's would be after many matches
// (20 players, full halls of fame), a 10 MB file of players and scores, and a file of as many
// players as the game holds. Each load makes its players as entities of a running engine
// without subsystems; they are destroyed between the runs. Files live in a temporary folder.
//     bench_GameSettingsLoad --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "engine/base/Engine.h"
#include "game/config/SettingsManager.h"

#include "tests/support/SettingsEngine.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// A temporary folder as the current directory, with an engine and the settings' services.
struct Setup {
    QuorTest::TempDir folder;
    QuorTest::SettingsEngine engine{1};
};

// Players, then records for every game type until the file reaches size bytes.
std::string settingsFile(int players, int recordsPerType, size_t size) {
    std::string text = "<?xml version=\"1.0\"?>\n<Vantor>\n<NextObjectID value=\"100000\"/>\n";
    for (int i = 0; i < players; ++i)
        text += "<Player id=\"" + std::to_string(i) +
                "\" ask=\"true\" showHints=\"false\" name=\"" + "Player " + std::to_string(i) +
                "\" throwingStyle=\"Arcade\" difficulty=\"Hard\" roundsPlayed=\"12\" "
                "gamesPlayed=\"40\"/>\n";
    text += "<DefaultPlayer defaultIndex=\"0\" playerID=\"0\"/>\n<HighScoreLists>\n";
    for (const char* type : {"Official", "Classic", "Lightning"}) {
        text += std::string("<HighScores type=\"") + type + "\">\n";
        for (int i = 0; i < recordsPerType || text.size() < size; ++i)
            text += "<Score playerID=\"" + std::to_string(i % 20) + "\" playerName=\"Player " +
                    std::to_string(i % 20) + "\" score=\"" + std::to_string(i % 30) +
                    "\" numThrown=\"" + std::to_string(10 + i % 50) +
                    "\" levelName=\"Meadow\" time=\"" + std::to_string(i) + "\"/>\n";
        text += "</HighScores>\n";
    }
    return text + "</HighScoreLists>\n</Vantor>\n";
}

void run(benchmark::State& state, const std::string& file) {
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("Settings.xml", std::ios::binary) << file;
        state.ResumeTiming();
        {
            Vantor::Config::SettingsManager manager;
            if (!manager.load() || !manager.save())
                state.SkipWithError("the settings didn't load or save");
        }
        state.PauseTiming();
        Engine::getInstance()->getApplication()->shutdown();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

void TypicalFile(benchmark::State& state) { run(state, settingsFile(20, 5, 0)); }
void TenMegabyteFile(benchmark::State& state) {
    run(state, settingsFile(2000, 0, 10u * 1024 * 1024));
}

BENCHMARK(TypicalFile)->Unit(benchmark::kMillisecond);
// As many players as a file may list.
void MostPlayers(benchmark::State& state) {
    run(state, settingsFile(Vantor::Config::SettingsManager::MAX_PLAYERS, 5, 0));
}

BENCHMARK(TenMegabyteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(MostPlayers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
