// The score check: the rules score the round and close it, and the end-of-round table shows
// until a click; at the end of a match the players' results go into the hall of fame, which
// shows instead, and the click ends the level of play.
#pragma once
#include "game/entities/states/DefaultGameState.h"

namespace Vantor::Entities {

class ScoreCheckState : public DefaultGameState {
public:
    const char* getName() const override { return "ScoreCheckState"; }
    // The component id of the window the score check shows.
    static constexpr int WINDOW_ID = 201;

    explicit ScoreCheckState(Level* level) : DefaultGameState(level) {}

    // Scores and ends the round; at the match's end each player's rounds-played count grows
    // and his result enters the hall of fame of the game type, which shows; otherwise the
    // end-of-round table shows.
    void onEnter(Level& level, Rules* rules) override;
    // The next round is prepared and the window goes (unless something closed it already).
    void onExit(Level& level, Rules* rules) override;
    // After a click: the horseshoes are fetched for the next round, or, at the match's end,
    // the round cycle ends (null).
    State* onUpdate(Level& level, Rules* rules) override;
};

} // namespace Vantor::Entities
