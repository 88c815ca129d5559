/*
 * Gathers dialog text, title and desktop from the rules and hands them to InfoState with the
 * watching state as successor. That successor is made at once, in the constructor, not when the
 * time is up.
 */
#include "game/entities/states/DescribingRulesState.h"

#include "engine/interface/ParentWindow.h"
#include "game/RulesFactory.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/WatchingHorseshoesState.h"

namespace Vantor::Entities {

namespace {

Level* sceneLevel(Rules* rules) { return rules ? rules->getLevelHandle().get() : nullptr; }

Quor::Interface::Desktop* desktopOf(Rules* rules) {
    Quor::Interface::ParentWindow* window = rules ? rules->getApplicationWindow() : nullptr;
    return window ? window->getDesktop() : nullptr;
}

// A level named Beach gives "Beach Level ", with the space at the end; without a level only "
// Level " is left.
std::string titleOf(Rules* rules) {
    Level* level = sceneLevel(rules);
    return (level ? level->getName() : std::string()) + " Level ";
}

std::string descriptionOf(Rules* rules) {
    return rules && rules->getFactory() ? rules->getFactory()->getDescription() : std::string();
}

} // namespace

DescribingRulesState::DescribingRulesState(Rules* rules)
    : InfoState(desktopOf(rules), descriptionOf(rules), titleOf(rules), DURATION,
                new WatchingHorseshoesState(sceneLevel(rules))),
      rules_(rules) {}

void DescribingRulesState::exit() {
    InfoState::exit();
    // The handle gives null once the rules are gone, and then there is nothing to mark.
    if (Rules* rules = rules_.get())
        rules->setRulesDescribed(true);
}

} // namespace Vantor::Entities
