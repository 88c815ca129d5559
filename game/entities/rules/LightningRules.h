// The lightning game: each player in turn has 15 horseshoes and 10 seconds, from the
// turn's first release, to throw as many as he can; each shoe scores by the zone it lies
// in, 8 for a ringer down to 1 outside all three rings. A "round" of the round states is
// one player's turn; after every player's turn the round ends, after 3 rounds the game.
#pragma once
#include "game/entities/rules/Rules.h"

namespace Vantor::Entities {

class LightningRules : public Rules, public Interface::TurnTimer {
public:
    static constexpr uint32_t HORSESHOES_PER_TURN = 15;
    static constexpr float TURN_DURATION = 10.0f;

    LightningRules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile,
                   int32_t pointsToWin = NO_POINTS_LIMIT, uint32_t maxRounds = 3);

    // The time left in the turn; the full turn until the first release, 0 at the least.
    float getTimeRemaining() const override { return turnDuration_ - elapsed_; }

    // The current throw; the turn's first shoe once every shoe has been thrown.
    uint32_t getCurrentThrow() const override;
    // The turn's first shoe until the timer runs, then one on.
    void nextThrow() override;
    // The current player's rings show during his turn, and only his.
    bool advanceThrow() override;
    // The time is up, or this is the turn's last shoe.
    bool isLastThrow() const override;
    // The time is up, or the turn's shoes are all thrown.
    bool isRoundOver() const override;
    // Counts the throw; the turn's first release starts the timer.
    void onHorseshoeThrown(Quor::Entities::EntityHandle<Horseshoe> horseshoe) override;
    // Always empty.
    void getScoreMessage(uint32_t player, std::string& out) const override;
    // Opens the current player's turn; a new round clears every round tally. Always true.
    bool resetRound() override;
    // Passes the turn on; the last player's turn ends the round.
    void endRound() override;
    // The waiting place by the shoe's index within its turn.
    void getRestPosition(uint32_t index, uint32_t side, Quor::Vector3f& out) const override;
    // The base interface, the time left and each player's horseshoes thrown.
    void createInterface() override;
    // The turn's thrown shoes by zone, with the announcement and its cue.
    void scoreRound() override;
    // The turn's timer runs on the game clock, then the children's pass.
    bool update() override;

    bool isTimerRunning() const { return timerRunning_; }
    float getElapsed() const { return elapsed_; }
    int32_t getCurrentPlayer() const { return currentPlayer_; }

private:
    bool timerRunning_ = false;
    float elapsed_ = 0.0f;
    float turnDuration_ = TURN_DURATION;
    int32_t currentPlayer_ = -1;
    int32_t zonePoints_[5] = {8, 5, 3, 2, 1};
};

} // namespace Vantor::Entities
