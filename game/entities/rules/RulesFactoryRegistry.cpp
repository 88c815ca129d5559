/*
 * Holds the shared list of rules factories, built on first use, and finds a game type's place in
 * it by address, so a copied type gives -1.
 */
#include "game/entities/rules/RulesFactoryRegistry.h"

#include "game/entities/rules/ClassicRulesFactory.h"
#include "game/entities/rules/LightningRulesFactory.h"
#include "game/entities/rules/OfficialRulesFactory.h"

namespace Vantor {

RulesFactoryRegistry& RulesFactoryRegistry::getInstance() {
    static RulesFactoryRegistry registry;
    return registry;
}

RulesFactoryRegistry::RulesFactoryRegistry() {
    // The order here sets what indexOf returns: official 0, classic 1, lightning 2.
    factories_.push_back(std::make_unique<OfficialRulesFactory>());
    factories_.push_back(std::make_unique<ClassicRulesFactory>());
    factories_.push_back(std::make_unique<LightningRulesFactory>());
}

RulesFactoryRegistry::~RulesFactoryRegistry() = default;

int32_t RulesFactoryRegistry::indexOf(const GameType& gameType) const {
    for (size_t i = 0; i < factories_.size(); ++i)
        if (&factories_[i]->getGameType() == &gameType)
            return int32_t(i);
    return -1;
}

} // namespace Vantor
