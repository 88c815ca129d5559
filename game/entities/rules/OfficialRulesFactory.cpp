/*
 * Ties the official game type and its one-line description to the rules that play it, handing
 * itself over so those rules can later ask for their type.
 */
#include "game/entities/rules/OfficialRulesFactory.h"

#include "game/GameType.h"
#include "game/entities/rules/OfficialRules.h"

namespace Vantor {

OfficialRulesFactory::OfficialRulesFactory()
    : RulesFactory(GameType::OFFICIAL,
                   "OFFICIAL HORSESHOES: The first player to score 13 points wins.") {}

Entities::Rules* OfficialRulesFactory::create(Entities::Game* game,
                                              const Quor::Filesystem::Path& levelFile) {
    return new Entities::OfficialRules(this, game, levelFile);
}

} // namespace Vantor
