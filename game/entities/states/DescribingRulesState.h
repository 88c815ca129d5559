// The first state of a level of play: the rules' description under the level's name for 5
// seconds (or until a click), then the players watch the waiting horseshoes.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "game/entities/states/InfoState.h"

namespace Vantor::Entities {

class Rules;

class DescribingRulesState : public InfoState {
public:
    const char* getName() const override { return "DescribingRulesState"; }
    static constexpr float DURATION = 5.0f;

    // Throws "Bad state management!" when the rules have no scene level.
    explicit DescribingRulesState(Rules* rules);

    // The rules have now been described: hints may show.
    void exit() override;

private:
    // By handle: the rules may end before the state does.
    Quor::Entities::EntityHandle<Rules> rules_;
};

} // namespace Vantor::Entities
