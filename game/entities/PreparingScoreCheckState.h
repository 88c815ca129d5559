// The round's horseshoes all lie still and the camera is on its way to look down on the
// first stake; the score check follows once it is there.
#pragma once
#include "game/entities/DefaultGameState.h"

namespace Vantor::Entities {

class PreparingScoreCheckState : public DefaultGameState {
public:
    explicit PreparingScoreCheckState(Level* level) : DefaultGameState(level) {}

    // The score check once the camera's move has ended.
    State* onUpdate(Level& level, Rules* rules) override;
};

} // namespace Vantor::Entities
