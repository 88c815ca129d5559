// A state that knows its successor and owns it until it hands it over.
#pragma once
#include "game/entities/states/DefaultState.h"

namespace Vantor::Entities {

class DirectableState : public DefaultState {
public:
    // The successor may be null: handing it over then ends the machine.
    explicit DirectableState(State* next) : next_(next) {}
    DirectableState(const DirectableState&) = delete;
    DirectableState& operator=(const DirectableState&) = delete;
    ~DirectableState() override { delete next_; }

    // The successor, which the caller now owns; this state holds none afterwards.
    State* releaseNext() {
        State* next = next_;
        next_ = nullptr;
        return next;
    }
    State* getNext() const { return next_; }

private:
    State* next_;
};

} // namespace Vantor::Entities
