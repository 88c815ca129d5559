// A state that does nothing on entry or exit and stays for ever: the base of the states
// that do something, and on its own a successor that holds a machine still.
#pragma once
#include "game/entities/states/State.h"

namespace Vantor::Entities {

class DefaultState : public State {
public:
    void enter() override {}
    void exit() override {}
    State* update() override { return this; }
};

} // namespace Vantor::Entities
