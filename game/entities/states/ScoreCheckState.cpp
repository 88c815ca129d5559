/*
 * Closes the round on entry, shows one window for the result and waits for a click. The rules
 * decide between the end-of-round table and the hall of fame, and the same question after the
 * click decides between another round and the end of the machine. The window is not kept as a
 * pointer but found again by its id on exit.
 */
#include "game/entities/states/ScoreCheckState.h"

#include "engine/base/FrameClock.h"
#include "engine/interface/ParentWindow.h"
#include "game/RulesFactory.h"
#include "game/config/HighScore.h"
#include "game/config/Player.h"
#include "game/entities/GameWindows.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/Clicks.h"
#include "game/entities/states/RetrievingHorseshoesState.h"
#include "game/hud/EndOfRoundUI.h"

#include <memory>

namespace Vantor::Entities {

namespace {

// The player's result of the match, his count of rounds played raised; none for a player
// who has left the match.
std::unique_ptr<Config::HighScore> finishMatch(Rules& rules, uint32_t index, uint32_t time) {
    Player* player = rules.getPlayerHandle(index).get();
    const ScoreRecord* record = rules.getScoreRecord(index);
    if (!player || !record)
        return nullptr;
    // Raised before the result is built from the player, so the result is made from the new count.
    player->setRoundsPlayed(player->getRoundsPlayed() + 1);
    const ScoreTally& totals = record->getTotals();
    return std::make_unique<Config::HighScore>(*player, totals.points, uint32_t(totals.thrown),
                                               rules.getLevelName(), time);
}

} // namespace

void ScoreCheckState::onEnter(Level&, Rules* rules) {
    if (!rules)
        return;
    // The order matters: the round is scored, then ended, and only then are the rules asked
    // whether the game is over.
    rules->scoreRound();
    rules->endRound();
    Quor::Interface::ParentWindow* window = rules->getApplicationWindow();
    Quor::Interface::Window* shown = nullptr;
    if (rules->hasGameEnded()) {
        // Taken once, so that both players' results carry the same time.
        const uint32_t time = Quor::FrameClock::now();
        std::unique_ptr<Config::HighScore> first = finishMatch(*rules, 0, time);
        std::unique_ptr<Config::HighScore> second;
        if (rules->getNumPlayers() == 2)
            second = finishMatch(*rules, 1, time);
        // The hall of fame enters the results as it is made.
        if (GameWindows* windows = GameWindows::get(); window && windows)
            shown = windows->makeHallOfFame(window->getDesktop(), std::move(first),
                                            std::move(second), rules->getGameType());
    } else if (window) {
        shown = new Interface::EndOfRoundUI(window->getDesktop(), rules);
    }
    // Both branches above need a window to make anything, so window is not null here.
    if (shown) {
        shown->setId(WINDOW_ID);
        window->addChild(shown, Quor::Interface::ParentWindow::FRONT);
    }
}

void ScoreCheckState::onExit(Level&, Rules* rules) {
    if (!rules)
        return;
    // Runs after the last round of a match too, since a null successor still makes the owner's
    // switch call exit.
    rules->resetRound();
    if (Quor::Interface::ParentWindow* window = rules->getApplicationWindow())
        if (Quor::Interface::Component* shown = window->findComponent(WINDOW_ID))
            shown->destroy();
}

State* ScoreCheckState::onUpdate(Level& level, Rules* rules) {
    if (!clickedThisFrame())
        return this;
    if (rules && rules->hasGameEnded())
        return nullptr;
    return new RetrievingHorseshoesState(&level);
}

} // namespace Vantor::Entities
