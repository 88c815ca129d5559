/*
 * Each create call builds a new CustomGame from the stored choices, so one factory can start the
 * same kind of match again.
 */
#include "game/entities/CustomGameFactory.h"

#include "game/entities/CustomGame.h"

namespace Vantor::Base {

Entities::Game* CustomGameFactory::create(Quor::Base::Application* application) {
    return new Entities::CustomGame(application, getNumPlayers(), scenery_, cycleScenery_,
                                    gameTypeIndex_, cycleGame_);
}

} // namespace Vantor::Base
