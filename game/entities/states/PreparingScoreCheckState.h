// The round's horseshoes all lie still and the camera is on its way to look down on the
// first stake; the score check follows once it is there.
#pragma once
#include "game/entities/states/DefaultGameState.h"

namespace Vantor::Entities {

class PreparingScoreCheckState : public DefaultGameState {
public:
    const char* getName() const override { return "PreparingScoreCheckState"; }
    explicit PreparingScoreCheckState(Level* level) : DefaultGameState(level) {}

    // The score check once the camera's move has ended.
    State* onUpdate(Level& level, Rules* rules) override;
};

} // namespace Vantor::Entities
