// Fuzzes the game's part of "Settings.xml": arbitrary bytes as the file, read by the game's
// settings manager, which makes its players as entities of a running engine. A file that
// loads must be written, and what is written must load again with every player, slot,
// choice and record unchanged: a round trip that loses any of them is a crash here.
#include "engine/base/Engine.h"
#include "fuzz/FuzzInput.h"
#include "game/Difficulty.h"
#include "game/GameType.h"
#include "game/ThrowingStyle.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "tests/support/SettingsEngine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The engine, kept to the end of the run. The fuzz runs share one working folder; this one
// writes in a folder of its own inside it.
QuorTest::SettingsEngine* start() {
    char folder[] = "GameSettings.XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0)
        std::abort();
    return new QuorTest::SettingsEngine(0);
}

// Everything of the game's settings that must survive a round trip exactly, but for the
// control characters that are written as '?'.
std::string digest(Vantor::Config::SettingsManager& manager) {
    std::string out;
    auto add = [&](const std::string& text) {
        for (char c : text)
            out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? '?'
                                                                                               : c;
        out += "|";
    };
    for (const auto& handle : manager.getPlayers()) {
        const Vantor::Entities::Player* player = handle.get();
        if (!player)
            continue;
        add(std::to_string(player->getPersistentID().getValue()));
        add(player->getName());
        add(player->getThrowingStyle().getName() + "/" + player->getDifficulty().getName());
        add(std::to_string(player->getAskForSettings()) + std::to_string(player->getShowHints()));
        add(std::to_string(player->getRoundsPlayed()) + "/" +
            std::to_string(player->getGamesPlayed()));
    }
    for (uint32_t slot = 0; slot < Vantor::Config::SettingsManager::DEFAULT_PLAYER_SLOTS; ++slot)
        add(std::to_string(manager.getDefaultPlayerID(slot).getValue()));
    const Vantor::Config::CustomGameSettings& custom = manager.getCustomGameSettings();
    add(custom.getScenery() + "/" + custom.getGame() + "/" +
        std::to_string(custom.getCycleScenery()) + std::to_string(custom.getCycleGame()));
    for (const auto& model : manager.getHorseshoeModels())
        add(model.filename);
    for (const Vantor::GameType* type : Vantor::GameType::values())
        for (const auto& record : manager.getHighScoreList(*type).getEntries())
            add(std::to_string(record.getPlayerID().getValue()) + "/" + record.getPlayerName() +
                "/" + std::to_string(record.getScore()) + "/" +
                std::to_string(record.getNumThrown()) + "/" + record.getLevelName() + "/" +
                std::to_string(record.getTime()));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuorTest::SettingsEngine* const engine = start();
    (void)engine;
    if (!FuzzInput::writeAs("Settings.xml", data, size))
        return 0;

    {
        Vantor::Config::SettingsManager first;
        if (first.load()) {
            if (!first.save())
                std::abort();
            Vantor::Config::SettingsManager second;
            if (!second.load() || digest(second) != digest(first))
                std::abort();
        }
    }
    // The players of this run go with it.
    Engine::getInstance()->getApplication()->shutdown();
    return 0;
}
