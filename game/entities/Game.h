// One stretch of play: the players with their score records, and the current level of
// play, a rules entity made for one level file and one game type. The game makes its
// players when it starts and starts one level of play after another: when a match's round
// cycle has ended, the next frame ends those rules and starts the next level. ESCAPE opens
// the in-game menu, and the game stands still until the menu is gone.
#pragma once
#include "engine/entities/BasicGame.h"
#include "engine/entities/EntityHandle.h"
#include "engine/filesystem/Path.h"
#include "engine/std/Observer.h"
#include "game/entities/records/PlayerRecord.h"

#include <cstdint>
#include <vector>

namespace Vantor::Entities {

class Player;
class Rules;

class Game : public Quor::Entities::BasicGame, public Quor::Std::Observer {
public:
    // What the player is shown when no level of play can follow the one that ended.
    static constexpr const char* START_ERROR = "Error starting level.";

    // Room for the records of numPlayers players, made by start.
    Game(Quor::Base::Application* application, uint32_t numPlayers);
    ~Game() override;

    // Makes each slot's player, then the first level of play; false when none can start.
    virtual bool start();
    // The player of slot index.
    virtual Quor::Entities::EntityHandle<Player> createPlayer(uint32_t index) = 0;
    // Starts a random level file under a random game type; when it does not start, each
    // other level file in turn under that type. False when there is no level file or none
    // starts.
    virtual bool nextLevel();

    // Makes the rules of the game type at the registry's index for the file, as this game's
    // child and level, and starts them. On failure the rules are destroyed and the level of
    // play that was current before is current again; false then.
    bool startLevel(const Quor::Filesystem::Path& levelFile, uint32_t gameTypeIndex);

    // The check pass: a finished level of play is replaced by the next one (when none
    // starts, the error is shown); ESCAPE opens the in-game menu and disables the game;
    // then "P" and the children.
    bool update() override;
    // The in-game menu's end enables the game again.
    void notify(Quor::Std::Subject* subject, int event) override;
    // The application forgets the game first, so that it never holds a game that is gone.
    void kill() override;

    uint32_t getNumPlayers() const { return uint32_t(players_.size()); }
    // An index past the players throws std::out_of_range, here and below.
    Quor::Entities::EntityHandle<Player> getPlayer(uint32_t index) const {
        return players_.at(index).getPlayer();
    }
    PlayerRecord& getPlayerRecord(uint32_t index) { return players_.at(index); }
    const PlayerRecord& getPlayerRecord(uint32_t index) const { return players_.at(index); }
    // The current level of play; null when there is none.
    Rules* getRules() const;

protected:
    // Logs that a level picked at random didn't start and another is tried.
    static void tellTryingAnother(const Quor::Filesystem::Path& failed);

private:
    // Opens the in-game menu, unless one is open already.
    void openMenu();

    uint32_t slots_;
    std::vector<PlayerRecord> players_;
};

} // namespace Vantor::Entities
