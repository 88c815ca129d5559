// A round state during which the rules' camera turns toward the horseshoe of the current
// throw.
#pragma once
#include "game/entities/states/DefaultGameState.h"

#include <cstdint>

namespace Vantor::Entities {

class TrackPendingHorseshoeState : public DefaultGameState {
public:
    explicit TrackPendingHorseshoeState(Level* level) : DefaultGameState(level) {}

    // The camera starts to look at the current throw's horseshoe.
    void onEnter(Level& level, Rules* rules) override;
    // And stops.
    void onExit(Level& level, Rules* rules) override;

    // The camera controller's record of the look; -1 while there is none.
    int32_t getInfluenceId() const { return influenceId_; }

private:
    int32_t influenceId_ = -1;
};

} // namespace Vantor::Entities
