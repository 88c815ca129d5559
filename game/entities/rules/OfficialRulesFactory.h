// Makes the official rules, under the game type "Official".
#pragma once
#include "game/RulesFactory.h"

namespace Vantor {

class OfficialRulesFactory : public RulesFactory {
public:
    OfficialRulesFactory();

    Entities::Rules* create(Entities::Game* game, const Quor::Filesystem::Path& levelFile) override;
};

} // namespace Vantor
