// The factory of the custom-game dialog's choice: a custom game with its scenery (empty for
// a random one), game-type index (-1 for every type) and cycling flags.
#pragma once
#include "engine/filesystem/Path.h"
#include "game/entities/GameFactory.h"

namespace Vantor::Base {

class CustomGameFactory : public GameFactory {
public:
    CustomGameFactory(uint32_t numPlayers, const Quor::Filesystem::Path& scenery, bool cycleScenery,
                      int32_t gameTypeIndex, bool cycleGame)
        : GameFactory(numPlayers), scenery_(scenery), cycleScenery_(cycleScenery),
          gameTypeIndex_(gameTypeIndex), cycleGame_(cycleGame) {}

    Entities::Game* create(Quor::Base::Application* application) override;

    const Quor::Filesystem::Path& getScenery() const { return scenery_; }
    bool getCycleScenery() const { return cycleScenery_; }
    int32_t getGameTypeIndex() const { return gameTypeIndex_; }
    bool getCycleGame() const { return cycleGame_; }

private:
    Quor::Filesystem::Path scenery_;
    bool cycleScenery_;
    int32_t gameTypeIndex_;
    bool cycleGame_;
};

} // namespace Vantor::Base
