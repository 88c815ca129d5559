#include "game/entities/Game.h"

#include "engine/math/Random.h"
#include "game/RulesFactory.h"
#include "game/RulesFactoryRegistry.h"
#include "game/entities/Level.h"
#include "game/entities/Player.h"
#include "game/entities/Rules.h"

namespace Vantor::Entities {

using Quor::Entities::EntityHandle;

Game::Game(Quor::Base::Application* application, uint32_t numPlayers)
    : BasicGame(application), slots_(numPlayers) {
    players_.reserve(numPlayers);
}

Game::~Game() = default;

bool Game::start() {
    for (uint32_t i = 0; i < slots_; ++i)
        players_.emplace_back(createPlayer(i));
    return nextLevel();
}

bool Game::nextLevel() {
    Quor::Filesystem::Path file;
    if (!Level::chooseRandomLevelFile(file))
        return false;
    const uint32_t index = uint32_t(Quor::rand()) % RulesFactoryRegistry::getInstance().getCount();
    return startLevel(file, index);
}

bool Game::startLevel(const Quor::Filesystem::Path& levelFile, uint32_t gameTypeIndex) {
    // By handle: the previous level of play may be gone by the time it is restored.
    const EntityHandle<Quor::Entities::Level> previous(getLevel());
    Rules* rules =
        RulesFactoryRegistry::getInstance().get(gameTypeIndex).createRules(this, levelFile);
    addChild(EntityHandle<Quor::Entities::Entity>(rules));
    setLevel(rules);
    // A level that fails leaves the players' records as they were.
    std::vector<size_t> records;
    for (const PlayerRecord& player : players_)
        records.push_back(player.getRecords().size());
    if (!rules->startLevel()) {
        rules->destroy();
        for (size_t i = 0; i < players_.size(); ++i)
            players_[i].dropRecordsAfter(records[i]);
        setLevel(previous.get());
        return false;
    }
    rules->resetRound();
    return true;
}

Rules* Game::getRules() const { return dynamic_cast<Rules*>(getLevel()); }

} // namespace Vantor::Entities
