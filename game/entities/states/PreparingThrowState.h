// The horseshoe of the current throw comes from its waiting place to the thrower's hand, the
// camera on it, and the power meter shows the estimated launch speed again.
#pragma once
#include "game/entities/states/TrackPendingHorseshoeState.h"

namespace Vantor::Entities {

class PreparingThrowState : public TrackPendingHorseshoeState {
public:
    const char* getName() const override { return "PreparingThrowState"; }
    // Seconds the move to the hand takes.
    static constexpr float MOVE_SECONDS = 0.75f;

    explicit PreparingThrowState(Level* level) : TrackPendingHorseshoeState(level) {}

    // The camera on the horseshoe, the horseshoe on its way to where the thrower's style
    // holds it, the meter live.
    void onEnter(Level& level, Rules* rules) override;
    // The throw, once the horseshoe is in the hand.
    State* onUpdate(Level& level, Rules* rules) override;
};

} // namespace Vantor::Entities
