// The game of a match: its players are the settings' default players, and its levels of play
// come from two shuffled lists, the level files and the game types. A scenery or game type
// chosen comes first; with cycling a list is walked through and shuffled again once used up,
// without it the first entry is played again and again.
#pragma once
#include "engine/filesystem/Path.h"
#include "game/entities/Game.h"

#include <cstdint>
#include <vector>

namespace Vantor::Entities {

class CustomGame : public Game {
public:
    // A scenery is a level file; an empty one, or one that names no file, leaves the choice
    // to the shuffle. A game-type index is a place in the rules-factory registry; -1, or
    // any other index outside it, leaves that choice to the shuffle too.
    CustomGame(Quor::Base::Application* application, uint32_t numPlayers,
               const Quor::Filesystem::Path& scenery, bool cycleScenery, int32_t gameTypeIndex,
               bool cycleGameType);
    // Every scenery and every game type, both cycling.
    CustomGame(Quor::Base::Application* application, uint32_t numPlayers);

    // The settings' default player of the slot.
    Quor::Entities::EntityHandle<Player> createPlayer(uint32_t index) override;
    // The current entries of both lists, each list then moving on when it cycles. A
    // scenery that does not start, unless it is the one chosen, leaves the list and the
    // next scenery is tried under the same game type. False without a level file, or when
    // no scenery starts.
    bool nextLevel() override;

    const std::vector<Quor::Filesystem::Path>& getSceneries() const { return sceneries_; }
    const std::vector<int32_t>& getGameTypes() const { return gameTypes_; }
    uint32_t getSceneryIndex() const { return sceneryIndex_; }
    uint32_t getGameTypeIndex() const { return gameTypeIndex_; }

private:
    // The current scenery; the list moves on when it cycles.
    Quor::Filesystem::Path takeScenery();
    // Every entry of the scenery out of the list; the index stays on the entry that was next.
    void dropScenery(const Quor::Filesystem::Path& scenery);

    Quor::Filesystem::Path chosenScenery_; // empty when none was chosen
    bool cycleScenery_;
    uint32_t sceneryIndex_ = 0;
    std::vector<Quor::Filesystem::Path> sceneries_;
    bool cycleGameType_;
    uint32_t gameTypeIndex_ = 0;
    std::vector<int32_t> gameTypes_;
};

} // namespace Vantor::Entities
