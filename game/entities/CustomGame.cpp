/*
 * Chooses what a custom match plays next. The constructor fills and shuffles a list of level files
 * and a list of game-type indices, putting a valid choice at the front of each. Each nextLevel
 * call takes one entry from both and hands them to startLevel; a random scenery that fails is
 * removed and the next one tried. An index per list marks the entry to be taken next.
 */
#include "game/entities/CustomGame.h"

#include "engine/base/Engine.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/math/Random.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/RulesFactoryRegistry.h"

#include <set>
#include <utility>

namespace Vantor::Entities {

namespace {

// Entry i changes places with one of the entries from i on, picked at random.
template <class T>
void shuffle(std::vector<T>& list) {
    const size_t size = list.size();
    for (size_t i = 0; i < size; ++i) {
        // The remainder keeps j between i and the last entry: with 4 entries, i = 1 and a random
        // 8, j is 1 + 8 % 3 = 3.
        const size_t j = i + size_t(Quor::rand()) % (size - i);
        std::swap(list[i], list[j]);
    }
}

// The chosen entry goes first; the one it displaces goes last.
template <class T>
void putFirst(std::vector<T>& list, const T& chosen) {
    if (!list.empty()) {
        // Choosing C for the list A, B gives C, B, A, so nothing is lost.
        list.push_back(list.front());
        list.front() = chosen;
    } else {
        list.push_back(chosen);
    }
}

// One step along a cycling list, shuffled again when it is used up.
template <class T>
void step(uint32_t& index, std::vector<T>& list) {
    if (++index < list.size())
        return;
    index = 0;
    shuffle(list);
}

bool exists(const Quor::Filesystem::Path& file) {
    Quor::Filesystem::StorageSubsystem* storage = Engine::getInstance()->getStorageSubsystem();
    if (!storage)
        return false;
    Quor::Filesystem::FileInfo info;
    storage->getFileInfo(file, info);
    return info.exists();
}

} // namespace

CustomGame::CustomGame(Quor::Base::Application* application, uint32_t numPlayers,
                       const Quor::Filesystem::Path& scenery, bool cycleScenery,
                       int32_t gameTypeIndex, bool cycleGameType)
    : Game(application, numPlayers), cycleScenery_(cycleScenery), cycleGameType_(cycleGameType) {
    std::set<Quor::Filesystem::Path> files;
    Level::listLevelFiles(files);
    const bool sceneryGiven = !scenery.isEmpty();
    // The chosen scenery is left out here because putFirst adds it below; otherwise it would stand
    // in the list twice.
    for (const Quor::Filesystem::Path& file : files)
        if (!sceneryGiven || file != scenery)
            sceneries_.push_back(file);
    // Shuffled before the choice is put in front, since a later shuffle would move it away.
    shuffle(sceneries_);
    if (sceneryGiven && exists(scenery)) {
        putFirst(sceneries_, scenery);
        chosenScenery_ = scenery;
    }

    const int32_t count = int32_t(RulesFactoryRegistry::getInstance().getCount());
    for (int32_t i = 0; i < count; ++i)
        if (i != gameTypeIndex)
            gameTypes_.push_back(i);
    shuffle(gameTypes_);
    if (gameTypeIndex >= 0 && gameTypeIndex < count)
        putFirst(gameTypes_, gameTypeIndex);
}

CustomGame::CustomGame(Quor::Base::Application* application, uint32_t numPlayers)
    : CustomGame(application, numPlayers, Quor::Filesystem::Path(), true, -1, true) {}

Quor::Entities::EntityHandle<Player> CustomGame::createPlayer(uint32_t index) {
    return Config::SettingsManager::getInstance().getDefaultPlayer(index);
}

bool CustomGame::nextLevel() {
    // Both lists are indexed below without another check, so neither may be empty.
    if (sceneries_.empty() || gameTypes_.empty())
        return false;
    // Both entries are copied out before their lists move on, because a step past the end
    // reshuffles the list.
    Quor::Filesystem::Path scenery = takeScenery();
    const int32_t gameType = gameTypes_[gameTypeIndex_];
    if (cycleGameType_)
        step(gameTypeIndex_, gameTypes_);
    while (!startLevel(scenery, uint32_t(gameType))) {
        // The player's own choice is not swapped for another; a random one that fails
        // leaves the list, and the next in line is tried.
        if (!chosenScenery_.isEmpty() && scenery == chosenScenery_)
            return false;
        // The list may have been reshuffled since the scenery was taken, so it is found by its
        // path and not by its index.
        dropScenery(scenery);
        if (sceneries_.empty())
            return false;
        tellTryingAnother(scenery);
        scenery = takeScenery();
    }
    return true;
}

Quor::Filesystem::Path CustomGame::takeScenery() {
    const Quor::Filesystem::Path scenery = sceneries_[sceneryIndex_];
    if (cycleScenery_)
        step(sceneryIndex_, sceneries_);
    return scenery;
}

void CustomGame::dropScenery(const Quor::Filesystem::Path& scenery) {
    // Walking backwards keeps the positions still to be checked unchanged by an erase.
    for (size_t i = sceneries_.size(); i-- > 0;) {
        if (sceneries_[i] != scenery)
            continue;
        sceneries_.erase(sceneries_.begin() + std::ptrdiff_t(i));
        // With A, B, C and the index on 1, removing A moves B to place 0, and the index follows
        // it.
        if (i < sceneryIndex_)
            --sceneryIndex_;
    }
    if (sceneryIndex_ >= sceneries_.size())
        sceneryIndex_ = 0;
}

} // namespace Vantor::Entities
