/*
 * Switches a machine's state; current already names the new state while the old one exits.
 */
#include "game/entities/states/State.h"

namespace Vantor::Entities {

State* State::install(State*& current, State* next) {
    if (next == current)
        return next;
    State* old = current;
    current = next;
    if (old)
        old->exit();
    if (next)
        next->enter();
    delete old;
    return next;
}

} // namespace Vantor::Entities
