// Between rounds: the camera goes back to its place in the rig and every horseshoe of the
// round to its waiting place under it.
#pragma once
#include "game/entities/states/DefaultGameState.h"

namespace Vantor::Entities {

class RetrievingHorseshoesState : public DefaultGameState {
public:
    const char* getName() const override { return "RetrievingHorseshoesState"; }
    static constexpr float MOVE_SECONDS = 1.5f;

    explicit RetrievingHorseshoesState(Level* level) : DefaultGameState(level) {}

    // The camera and the horseshoes set off home.
    void onEnter(Level& level, Rules* rules) override;
    // The watching state of the next round, once the camera and the horseshoes are home.
    State* onUpdate(Level& level, Rules* rules) override;
};

} // namespace Vantor::Entities
