/*
 * Adds a prompt to the horseshoe tracking it inherits: entering starts the tracking and may open
 * the prompt, leaving ends both.
 */
#include "game/entities/WatchingHorseshoesState.h"

#include "engine/interface/ParentWindow.h"
#include "game/entities/Rules.h"

namespace Vantor::Entities {

const std::string WatchingHorseshoesState::PICK_UP_PROMPT =
    "Click the mouse to pick up the next horseshoe\n(To quit hit the 'Esc' key)";

void WatchingHorseshoesState::onEnter(Level& level, Rules* rules) {
    TrackPendingHorseshoeState::onEnter(level, rules);
    // After the last throw no horseshoe is left to pick up, so the prompt would mislead.
    if (!rules || !rules->shouldShowHints() || rules->isLastThrow())
        return;
    if (Quor::Interface::ParentWindow* window = rules->getApplicationWindow())
        promptDialog_.show(*window, {PICK_UP_PROMPT}, nullptr, Quor::Vector3f(0.6f, 0.6f, 0.77f));
}

void WatchingHorseshoesState::onExit(Level& level, Rules* rules) {
    TrackPendingHorseshoeState::onExit(level, rules);
    // Called on every exit, whether or not a prompt was opened.
    promptDialog_.close();
}

} // namespace Vantor::Entities
