// The base of every round state: bound to its level, it hands the level and the level's
// rules to its hooks and refuses to be entered twice, left or run while not entered.
#pragma once
#include "game/entities/states/DefaultState.h"

namespace Vantor::Entities {

class Level;
class Rules;

class DefaultGameState : public DefaultState {
public:
    // Throws "Bad state management!" for a null level.
    explicit DefaultGameState(Level* level);
    // Still entered here is a fault of the owner: it is logged, never thrown.
    ~DefaultGameState() override;

    // Each throws "Bad state management!" when the state is already (enter) or not yet
    // (exit, update) entered.
    void enter() override;
    void exit() override;
    State* update() override;

    // The rules are the level's rules entity, null when it has gone.
    virtual void onEnter(Level& level, Rules* rules);
    virtual void onExit(Level& level, Rules* rules);
    // The next state; this one to stay.
    virtual State* onUpdate(Level& level, Rules* rules);

    bool isEntered() const { return entered_; }
    Level& getLevel() const { return *level_; }

private:
    Rules* rules() const;

    bool entered_ = false;
    Level* level_;
};

} // namespace Vantor::Entities
