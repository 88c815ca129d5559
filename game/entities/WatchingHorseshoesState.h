// The players watch the horseshoes: the one in flight, or the next one waiting in the rig,
// with the camera on it; in the first round, for players who want hints, a prompt tells
// how to pick the next horseshoe up.
#pragma once
#include "game/entities/ShownDialog.h"
#include "game/entities/TrackPendingHorseshoeState.h"

#include <string>

namespace Vantor::Entities {

class WatchingHorseshoesState : public TrackPendingHorseshoeState {
public:
    // The prompt's two lines.
    static const std::string PICK_UP_PROMPT;

    explicit WatchingHorseshoesState(Level* level) : TrackPendingHorseshoeState(level) {}

    // The camera on the current throw's horseshoe; the prompt while hints show, unless
    // this is the round's last throw.
    void onEnter(Level& level, Rules* rules) override;
    // The camera let go, the prompt gone.
    void onExit(Level& level, Rules* rules) override;

    QuorGK::Interface::InfoDialog* getPromptDialog() const { return promptDialog_.get(); }

private:
    ShownDialog promptDialog_;
};

} // namespace Vantor::Entities
