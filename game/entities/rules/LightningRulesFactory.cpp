/*
 * Gives the base factory its game type and description, and builds the lightning rules with this
 * factory as their maker.
 */
#include "game/entities/rules/LightningRulesFactory.h"

#include "game/GameType.h"
#include "game/entities/rules/LightningRules.h"

namespace Vantor {

LightningRulesFactory::LightningRulesFactory()
    : RulesFactory(GameType::LIGHTNING, "LIGHTNING GAME: The highest score after 3 rounds wins.") {}

Entities::Rules* LightningRulesFactory::create(Entities::Game* game,
                                               const Quor::Filesystem::Path& levelFile) {
    // The default arguments apply: NO_POINTS_LIMIT and the 3 rounds the description names.
    return new Entities::LightningRules(this, game, levelFile);
}

} // namespace Vantor
