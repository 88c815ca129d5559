// One state of a state machine that its owner (the application, or a level for its round)
// drives: once a frame the owner asks the current state for the next one. Answering with
// itself means stay; another state is installed by the owner, which then owns it.
#pragma once

namespace Vantor::Entities {

class State {
public:
    virtual ~State() = default;
    // The owner made this state current.
    virtual void enter() = 0;
    // The owner is replacing this state; it is still alive while the next one enters.
    virtual void exit() = 0;
    // The next state: this one to stay, null to end the machine.
    virtual State* update() = 0;
    // What the level's trace of its round states calls this state.
    virtual const char* getName() const { return "State"; }

    // The owners' one switching rule. The same state again changes nothing; otherwise next
    // becomes current first, then the old state exits, the new one enters (when there is
    // one) and the old one is deleted, so a dialog the old state shows stays on screen
    // until the new one is up. Returns next.
    static State* install(State*& current, State* next);
};

} // namespace Vantor::Entities
