// The players watch the horseshoes: the one in flight, or the next one waiting in the rig,
// with the camera on it; in the first round, for players who want hints, a prompt tells
// how to pick the next horseshoe up.
#pragma once
#include "game/entities/states/ShownDialog.h"
#include "game/entities/states/TrackPendingHorseshoeState.h"

#include "engine/math/TVectorN.h"

#include <string>

namespace Vantor::Entities {

class WatchingHorseshoesState : public TrackPendingHorseshoeState {
public:
    const char* getName() const override { return "WatchingHorseshoesState"; }
    // The prompt's two lines.
    static const std::string PICK_UP_PROMPT;
    // The overhead view: where the camera goes in the first stake's frame, how it turns
    // (degrees about the x axis) and the seconds it takes.
    static const Quor::Vector3f OVERHEAD_POSITION;
    static constexpr float OVERHEAD_PITCH = -88.0f;
    static constexpr float OVERHEAD_SECONDS = 1.5f;

    explicit WatchingHorseshoesState(Level* level) : TrackPendingHorseshoeState(level) {}

    // The camera on the current throw's horseshoe; the prompt while hints show, unless
    // this is the round's last throw.
    void onEnter(Level& level, Rules* rules) override;
    // The camera let go, the prompt gone.
    void onExit(Level& level, Rules* rules) override;
    // A click picks up the next horseshoe (after the round's last throw, the horseshoes
    // coming to rest do); when that ends the round the camera turns to look down on the
    // first stake for the score check. The throws of a player who has left the match pass
    // without a click.
    State* onUpdate(Level& level, Rules* rules) override;

    QuorGK::Interface::InfoDialog* getPromptDialog() const { return promptDialog_.get(); }

private:
    ShownDialog promptDialog_;
};

} // namespace Vantor::Entities
