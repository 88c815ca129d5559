// The rules of one level of play: the game's level in the engine's sense, made by the
// rules factory of one game type for one level file. They build the scene level of the
// file with the round's horseshoes and every player's scoring rings, keep the order of the
// throws and count the rounds, score each round (the variants), decide when the game is
// over and show the in-game interface. The round states drive them; the in-game texts
// read them.
//
// Throw i of a round is the horseshoe horseshoes[i], thrown by player i / horseshoesPerPlayer:
// each player's throws follow one another, player 0 first in every round.
#pragma once
#include "engine/entities/CameraController.h"
#include "engine/entities/EntityHandle.h"
#include "engine/filesystem/Path.h"
#include "engine/math/TVectorN.h"
#include "game/entities/Game.h"
#include "game/entities/level/LevelOwner.h"
#include "game/hud/Scoreboard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quor::Interface {
class Control;
class ParentWindow;
} // namespace Quor::Interface

namespace QuorGK::Interface {
class PowerMeter;
}

namespace Vantor {
class Difficulty;
class GameType;
class RulesFactory;
} // namespace Vantor

namespace Vantor::Entities {

class Horseshoe;
class Level;
class Player;
class ScoreRecord;
class Stake;

class Rules : public LevelOwner, public Interface::Scoreboard {
public:
    // The "none" of the unsigned counters: no throw current, no round ended, no round limit.
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    // pointsToWin's "no limit".
    static constexpr int32_t NO_POINTS_LIMIT = 2147483647;
    // Pixels per line of the in-game interface.
    static constexpr int32_t LINE_HEIGHT = 40;

    // The factory and the game are not owned. Rings are per player and stake; with
    // cancellation scoring (1) two players' rounds are scored against each other.
    Rules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile,
          uint32_t horseshoesPerPlayer, uint32_t ringsPerPlayer, uint32_t cancellationScoring);
    ~Rules() override;

    Game* getGame() const override { return game_; }

    // Builds the level of play: the scene level of the file, a score record for each
    // player, the round's horseshoes waiting under the camera rig, the rings at the stakes,
    // the first round state and (unless the game is a demonstration) the in-game
    // interface. False, with the reason logged, when anything fails; what was built then
    // goes with the rules.
    virtual bool startLevel();
    // The current throw; 0 when none is.
    virtual uint32_t getCurrentThrow() const;
    // Scores the round just played into the round tallies and closes it.
    virtual void scoreRound() = 0;
    // Makes the next throw current; false when that ends the round. A change of thrower
    // shows the new thrower's rings.
    virtual bool advanceThrow();
    virtual bool isLastThrow() const;
    // Every horseshoe thrown, or the game over.
    virtual bool isRoundOver() const;
    // Counts the throw for the horseshoe's owner.
    virtual void onHorseshoeThrown(Quor::Entities::EntityHandle<Horseshoe> horseshoe);
    // The announcement of the last scored round.
    const std::string& getResultText() const override { return resultText_; }
    // "<name> score this round: <points>".
    void getScoreMessage(uint32_t player, std::string& out) const override;
    // The score texts and the power meter in the application window.
    virtual void createInterface();
    // Where horseshoe i of the player on the side waits, in the camera rig's frame.
    virtual void getRestPosition(uint32_t index, uint32_t side, Quor::Vector3f& out) const;
    // The radius of the player's ring j for the difficulty.
    virtual float getDifficultyFactor(uint32_t player, uint32_t ring,
                                      const Difficulty& difficulty) const;
    // None becomes 0, else one on.
    virtual void nextThrow();
    // Clears the round tallies and, unless the game is over, the current throw; false when
    // the game is over.
    virtual bool resetRound();
    // Counts the round and sets the game over when it is.
    virtual void endRound();
    // The leader reached the points to win, or the rounds ran out.
    virtual bool isGameOver() const;

    // The first round, after the description, with the round and the game going on, and
    // the current thrower (when known) showing hints.
    bool shouldShowHints() const;
    // The best total and its player (the first of equal leaders); the lowest int and -1
    // without players.
    void getLeader(int32_t& best, int32_t& player) const;
    // Removes the in-game interface, destroys the horseshoes, then the level's children
    // and the rules themselves.
    void kill() override;

    // ---- Where a resting horseshoe lies against a stake, on its outline in world space.

    // The stake's position lies between the legs and between the base and the opening,
    // each segment's projection within its window.
    static bool isRinger(const Stake& stake, const Horseshoe& horseshoe);
    // The first segment of the outline, in order, nearer the point than the squared bound
    // (strictly): true, with its squared distance stored in the bound.
    static bool findNearSegment(const Quor::Vector3f& point, float& bound,
                                const Horseshoe& horseshoe);
    // The stake's world matrix applied to its origin.
    static Quor::Vector3f getStakePosition(const Stake& stake);
    // findNearSegment from the stake's position.
    static bool isNearStake(const Stake& stake, const Horseshoe& horseshoe, float& bound);

    // ---- The players and their records.

    uint32_t getNumPlayers() const override { return game_ ? game_->getNumPlayers() : 0; }
    // The player's current record; null when the player has none. An index past the players
    // throws std::out_of_range.
    ScoreRecord* getScoreRecord(uint32_t player) const;
    // The record's horseshoes of this round and points of the match; 0 without a record.
    int32_t getThrownThisRound(uint32_t player) const override;
    int32_t getTotalPoints(uint32_t player) const override;
    Quor::Entities::EntityHandle<Player> getPlayerHandle(uint32_t player) const override;

    // ---- The throws.

    std::vector<Quor::Entities::EntityHandle<Horseshoe>>& getHorseshoes() { return horseshoes_; }
    const std::vector<Quor::Entities::EntityHandle<Horseshoe>>& getHorseshoes() const override {
        return horseshoes_;
    }
    uint32_t getHorseshoeCount() const { return uint32_t(horseshoes_.size()); }
    // An index past the list throws std::out_of_range; null when the horseshoe is gone.
    Horseshoe* getHorseshoe(uint32_t index) const;
    // None when no throw is current or it lies past the list.
    Quor::Entities::EntityHandle<Horseshoe> getCurrentHorseshoeHandle() const;
    // The horseshoe of getCurrentThrow; past the list throws std::out_of_range.
    Quor::Entities::EntityHandle<Horseshoe> getThrowHorseshoeHandle() const {
        return horseshoes_.at(getCurrentThrow());
    }
    // The player of the current throw; none when no throw is current or that player has no
    // score record (also past the last player, once the round is over).
    Quor::Entities::EntityHandle<Player> getCurrentThrowerHandle() const override;
    // The same player resolved; null when there is none or he has gone.
    Player* getCurrentThrower() const;
    // A throw is current whose player left the match while it ran (his profile removed).
    bool isCurrentThrowerGone() const;
    // The player's first throw of a round; -1 past the players.
    int32_t getFirstThrowOf(uint32_t player) const;
    uint32_t getHorseshoesPerPlayer() const { return horseshoesPerPlayer_; }
    uint32_t getRingsPerPlayer() const { return ringsPerPlayer_; }
    // The raw current throw: NONE when no throw is current.
    uint32_t getCurrentThrowIndex() const { return currentThrow_; }

    // ---- The level, its camera and interface.

    std::vector<Quor::Entities::EntityHandle<Stake>>& getStakes() { return stakes_; }
    const std::vector<Quor::Entities::EntityHandle<Stake>>& getStakes() const override {
        return stakes_;
    }
    Quor::Entities::EntityHandle<Vantor::Entities::Level> getLevelHandle() const {
        return levelHandle_;
    }
    // The camera the level is drawn through (the one the level file placed, once set up).
    Quor::Entities::EntityHandle<Quor::Entities::Camera> getCameraHandle() const {
        return getCamera();
    }
    Quor::Entities::CameraController& getCameraController() override { return cameraController_; }
    int32_t getPowerMeterId() const { return powerMeterId_; }
    // The in-game interface's power meter; null when it is not in the application window.
    QuorGK::Interface::PowerMeter* getPowerMeter() const;
    void addInterfaceId(int32_t id) { interfaceIds_.push_back(id); }
    const std::vector<int32_t>& getInterfaceIds() const { return interfaceIds_; }
    // The window of the game's application: the in-game interface and the round's dialogs
    // go into it. Null without one.
    Quor::Interface::ParentWindow* getApplicationWindow() const;
    // Walks the actor's subtree, children first, and makes each player's rings at every
    // stake it meets.
    void findStakes(Quor::Entities::Actor* actor);

    // ---- The round and the game.

    bool hasGameEnded() const { return gameOver_; }
    bool isFirstRound() const { return firstRound_; }
    bool isRulesDescribed() const { return rulesDescribed_; }
    void setRulesDescribed(bool described) { rulesDescribed_ = described; }
    bool isCancellationScoring() const { return cancellationScoring_ != 0; }
    int32_t getPointsToWin() const { return pointsToWin_; }
    void setPointsToWin(int32_t points) { pointsToWin_ = points; }
    uint32_t getMaxRounds() const { return maxRounds_; }
    void setMaxRounds(uint32_t rounds) { maxRounds_ = rounds; }
    uint32_t getRoundsPlayed() const { return roundsPlayed_; }
    void setResultText(const std::string& text) { resultText_ = text; }

    const Quor::Filesystem::Path& getLevelFile() const { return levelFile_; }
    // The file's name without folders and extension.
    std::string getLevelName() const;
    RulesFactory* getFactory() const { return factory_; }
    const GameType& getGameType() const;

protected:
    // Plays the sound cue through the game's sound set.
    static void playCue(const std::string& name);
    // Adds the control to the window as part of the in-game interface.
    void addToInterface(Quor::Interface::ParentWindow& window, Quor::Interface::Control* control);

    uint32_t currentThrow_ = NONE;

private:
    // The first round state of the scene level: the rules' description, or for a
    // demonstration game the watching state at once.
    void startRoundStates(Vantor::Entities::Level& level);
    void removeInterface();

    RulesFactory* factory_;
    Game* game_;
    bool firstRound_ = true;
    bool rulesDescribed_ = false;
    bool gameOver_ = false;
    int32_t pointsToWin_ = NO_POINTS_LIMIT;
    uint32_t maxRounds_ = NONE;
    uint32_t roundsPlayed_ = NONE;
    Quor::Entities::EntityHandle<Vantor::Entities::Level> levelHandle_;
    Quor::Filesystem::Path levelFile_;
    uint32_t horseshoesPerPlayer_;
    uint32_t ringsPerPlayer_;
    uint32_t cancellationScoring_;
    std::vector<Quor::Entities::EntityHandle<Horseshoe>> horseshoes_;
    std::vector<Quor::Entities::EntityHandle<Stake>> stakes_;
    std::string resultText_;
    int32_t powerMeterId_ = 0;
    std::vector<int32_t> interfaceIds_;
    Quor::Entities::CameraController cameraController_;
};

} // namespace Vantor::Entities
