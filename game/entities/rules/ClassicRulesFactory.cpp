/*
 * Gives the base factory its game type and description, and builds the rules object with this
 * factory as its maker.
 */
#include "game/entities/rules/ClassicRulesFactory.h"

#include "game/GameType.h"
#include "game/entities/rules/ClassicRules.h"

namespace Vantor {

ClassicRulesFactory::ClassicRulesFactory()
    : RulesFactory(GameType::CLASSIC,
                   "CLASSIC HORSESHOES: The first player to score 21 points wins.") {}

Entities::Rules* ClassicRulesFactory::create(Entities::Game* game,
                                             const Quor::Filesystem::Path& levelFile) {
    // The raw pointer goes to the caller; nothing is kept here.
    return new Entities::ClassicRules(this, game, levelFile);
}

} // namespace Vantor
