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
};

} // namespace Vantor::Entities
