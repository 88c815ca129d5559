// Makes the lightning rules, under the game type "Lightning".
#pragma once
#include "game/RulesFactory.h"

namespace Vantor {

class LightningRulesFactory : public RulesFactory {
public:
    LightningRulesFactory();

    Entities::Rules* create(Entities::Game* game, const Quor::Filesystem::Path& levelFile) override;
};

} // namespace Vantor
