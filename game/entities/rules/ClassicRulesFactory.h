// Makes the classic rules, under the game type "Classic".
#pragma once
#include "game/RulesFactory.h"

namespace Vantor {

class ClassicRulesFactory : public RulesFactory {
public:
    ClassicRulesFactory();

    Entities::Rules* create(Entities::Game* game, const Quor::Filesystem::Path& levelFile) override;
};

} // namespace Vantor
