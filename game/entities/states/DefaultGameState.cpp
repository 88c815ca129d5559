/*
 * Guards enter, exit and update with one entered flag, then passes the level and its rules on to
 * the hooks. The rules are looked up anew for every call, so each hook must cope with null. The
 * hooks here do nothing and stay.
 */
#include "game/entities/states/DefaultGameState.h"

#include "engine/io/Logger.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"

namespace Vantor::Entities {

namespace {

const char* const BAD_STATE_MANAGEMENT = "Bad state management!";

} // namespace

DefaultGameState::DefaultGameState(Level* level) : level_(level) {
    if (!level)
        throw BAD_STATE_MANAGEMENT;
}

DefaultGameState::~DefaultGameState() {
    // Throwing from here would end the program.
    if (entered_)
        theLogger.print(2, BAD_STATE_MANAGEMENT).println(2);
}

void DefaultGameState::enter() {
    if (entered_)
        throw BAD_STATE_MANAGEMENT;
    entered_ = true;
    onEnter(*level_, rules());
}

void DefaultGameState::exit() {
    if (!entered_)
        throw BAD_STATE_MANAGEMENT;
    // Cleared before the hook, so isEntered is already false inside onExit and the destructor logs
    // nothing should the hook throw.
    entered_ = false;
    onExit(*level_, rules());
}

State* DefaultGameState::update() {
    if (!entered_)
        throw BAD_STATE_MANAGEMENT;
    return onUpdate(*level_, rules());
}

void DefaultGameState::onEnter(Level&, Rules*) {}

void DefaultGameState::onExit(Level&, Rules*) {}

State* DefaultGameState::onUpdate(Level&, Rules*) { return this; }

Rules* DefaultGameState::rules() const { return level_->getRules().get(); }

} // namespace Vantor::Entities
