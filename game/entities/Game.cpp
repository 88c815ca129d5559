/*
 * Runs a match from its first level to its last. A successful start makes the players and the
 * first rules; from then on update watches for a level whose round states have ended, destroys its
 * rules and asks nextLevel for a successor. Both ways lead through startLevel, which either makes
 * the new rules current or puts the earlier state back. The in-game menu pauses the game by
 * disabling it, and notify enables it again.
 */
#include "game/entities/Game.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/input/DeltaKeyboard.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/io/Logger.h"
#include "engine/math/Random.h"
#include "game/RulesFactory.h"
#include "game/config/Player.h"
#include "game/entities/GameWindows.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/rules/RulesFactoryRegistry.h"

#include <set>

namespace Vantor::Entities {

using Quor::Entities::EntityHandle;

Game::Game(Quor::Base::Application* application, uint32_t numPlayers)
    : BasicGame(application), slots_(numPlayers) {
    players_.reserve(numPlayers);
}

Game::~Game() = default;

bool Game::start() {
    // createPlayer is pure virtual here, so the players can't be made in the constructor; they
    // must exist before the first rules are started.
    for (uint32_t i = 0; i < slots_; ++i)
        players_.emplace_back(createPlayer(i));
    return nextLevel();
}

bool Game::nextLevel() {
    Quor::Filesystem::Path file;
    if (!Level::chooseRandomLevelFile(file))
        return false;
    // The remainder turns any random number into a registry index: 7 with 3 game types gives 1.
    // The registry must hold at least one type.
    const uint32_t index = uint32_t(Quor::rand()) % RulesFactoryRegistry::getInstance().getCount();
    if (startLevel(file, index))
        return true;
    // One broken file among good ones must not end the game: the others follow the pick in
    // their order, around to the one before it.
    std::set<Quor::Filesystem::Path> files;
    Level::listLevelFiles(files);
    // With the files A, B, C, D and B picked, the order is C, D, A; the picked file is not tried
    // twice.
    std::vector<Quor::Filesystem::Path> others(files.upper_bound(file), files.end());
    others.insert(others.end(), files.begin(), files.lower_bound(file));
    Quor::Filesystem::Path failed = file;
    for (const Quor::Filesystem::Path& other : others) {
        tellTryingAnother(failed);
        if (startLevel(other, index))
            return true;
        failed = other;
    }
    return false;
}

void Game::tellTryingAnother(const Quor::Filesystem::Path& failed) {
    theLogger.print(2, "The level ")
        .print(2, failed.getText())
        .print(2, " didn't start; another level is tried")
        .println(2);
}

bool Game::startLevel(const Quor::Filesystem::Path& levelFile, uint32_t gameTypeIndex) {
    // By handle: the previous level of play may be gone by the time it is restored.
    const EntityHandle<Quor::Entities::Level> previous(getLevel());
    Rules* rules =
        RulesFactoryRegistry::getInstance().get(gameTypeIndex).createRules(this, levelFile);
    // The rules become child and current level before they are started, so the game already knows
    // them while startLevel runs.
    addChild(EntityHandle<Quor::Entities::Entity>(rules));
    setLevel(rules);
    // A level that fails leaves the players' records as they were.
    std::vector<size_t> records;
    for (const PlayerRecord& player : players_)
        records.push_back(player.getRecords().size());
    if (!rules->startLevel()) {
        rules->destroy();
        // Each player's list is cut back to the length noted before the start, so only records
        // added by the failed attempt go.
        for (size_t i = 0; i < players_.size(); ++i)
            players_[i].dropRecordsAfter(records[i]);
        setLevel(previous.get());
        return false;
    }
    // The round is reset only once the start has succeeded; failed rules never get this far.
    rules->resetRound();
    return true;
}

bool Game::update() {
    if (Rules* rules = getRules()) {
        // A level without a state has finished its round cycle. The handle may also be empty, and
        // then nothing is replaced.
        const Level* level = rules->getLevelHandle().get();
        if (level && level->hasNoState()) {
            rules->destroy();
            if (!nextLevel()) {
                // Never an empty scene without a word: the player is told.
                if (auto* app = dynamic_cast<Quor::Base::BasicApplication*>(getApplication()))
                    app->showErrorDialog(START_ERROR);
                // Returning here skips the menu and the base class's pass, as there is no level
                // left to run.
                return false;
            }
        }
    }
    openMenu();
    return BasicGame::update();
}

void Game::openMenu() {
    GameWindows* windows = GameWindows::get();
    auto* app = dynamic_cast<Quor::Base::BasicApplication*>(getApplication());
    Quor::Base::BasicAppWindow* window = app ? app->getAppWindow() : nullptr;
    if (!windows || !window ||
        !window->getKeyboard().wasPressed(Quor::Input::KeyEnumeration::ESCAPE) ||
        windows->hasInGameMenu(*window))
        return;
    // The game is disabled until the menu's deletion reaches notify, which is why it attaches
    // itself to the menu as an observer.
    setEnabled(false);
    windows->openInGameMenu(*window)->attach(this);
}

void Game::notify(Quor::Std::Subject* subject, int event) {
    const GameWindows* windows = GameWindows::get();
    // Other events, and the deletion of anything that is not a menu, leave the game as it is.
    if (event == Quor::Std::Subject::EVENT_DELETED && windows && windows->isMenu(subject))
        setEnabled(true);
}

void Game::kill() {
    // An application that has moved on to another game keeps that one; only a pointer to this game
    // is cleared.
    if (auto* app = dynamic_cast<Quor::Base::DefaultApplication*>(getApplication()))
        if (app->getGame() == this)
            app->setGame(nullptr);
    BasicGame::kill();
}

Rules* Game::getRules() const { return dynamic_cast<Rules*>(getLevel()); }

} // namespace Vantor::Entities
