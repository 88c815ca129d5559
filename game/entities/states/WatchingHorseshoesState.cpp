/*
 * Waits until the current throw is done with, advances the rules to the next one and picks the
 * state that follows: another throw while the round goes on, the score check once it is over. The
 * base class does the camera tracking, so onEnter and onExit call it before they show or close the
 * prompt.
 */
#include "game/entities/states/WatchingHorseshoesState.h"

#include "engine/entities/Camera.h"
#include "engine/interface/ParentWindow.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/Stake.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/Clicks.h"
#include "game/entities/states/PreparingScoreCheckState.h"
#include "game/entities/states/PreparingThrowState.h"
#include "gamekit/interface/PowerMeter.h"

namespace Vantor::Entities {

const std::string WatchingHorseshoesState::PICK_UP_PROMPT =
    "Click the mouse to pick up the next horseshoe\n(To quit hit the 'Esc' key)";

void WatchingHorseshoesState::onEnter(Level& level, Rules* rules) {
    TrackPendingHorseshoeState::onEnter(level, rules);
    // After the last throw there is no next horseshoe to pick up, so the prompt would mislead.
    if (!rules || !rules->shouldShowHints() || rules->isLastThrow())
        return;
    if (Quor::Interface::ParentWindow* window = rules->getApplicationWindow())
        promptDialog_.show(*window, {PICK_UP_PROMPT}, nullptr, Quor::Vector3f(0.6f, 0.6f, 0.77f));
}

const Quor::Vector3f WatchingHorseshoesState::OVERHEAD_POSITION(0.0f, -0.4f, 6.0f);

State* WatchingHorseshoesState::onUpdate(Level& level, Rules* rules) {
    if (!rules)
        return this;
    // The last throw ignores clicks, because the score check comes next and the horseshoes must
    // have stopped first. Earlier throws can be passed by a click while a horseshoe still moves.
    const bool go = rules->isLastThrow() ? level.hasNoHorseshoesInMotion()
                                         : clickedThisFrame() || rules->isCurrentThrowerGone();
    if (!go)
        return this;
    // Advances before isRoundOver is asked, so the answer counts the throw just watched.
    rules->advanceThrow();
    if (!rules->isRoundOver())
        return new PreparingThrowState(&level);

    // A missing camera, stake or meter only skips its own step; the score check follows either
    // way.
    Quor::Entities::Camera* camera = rules->getCameraHandle().get();
    Stake* stake = rules->getStakes().empty() ? nullptr : rules->getStakes()[0].get();
    if (camera && stake) {
        // The point goes from the stake's frame to the world and then into the frame of the
        // camera's parent; without a parent the world point is used as it is.
        Quor::Vector3f target = OVERHEAD_POSITION;
        stake->localToWorldPoint(target);
        if (Quor::Entities::ActorParent* rig = camera->getParent())
            rig->worldToLocalPoint(target);
        camera->moveTo(target, Quor::TQuaternion(Quor::AxisAngle(OVERHEAD_PITCH, Quor::THE_X_AXIS)),
                       OVERHEAD_SECONDS);
    }
    if (QuorGK::Interface::PowerMeter* meter = rules->getPowerMeter())
        meter->hide();
    return new PreparingScoreCheckState(&level);
}

void WatchingHorseshoesState::onExit(Level& level, Rules* rules) {
    TrackPendingHorseshoeState::onExit(level, rules);
    promptDialog_.close();
}

} // namespace Vantor::Entities
