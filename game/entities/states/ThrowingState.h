// The throw: the thrower's style turns the mouse (or the motion controller) into the motion
// of the hand holding the horseshoe, frame by frame, until it lets go; the horseshoe is then
// launched into the level. In the first round the style's hints show for players who want
// them.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "engine/math/TVectorN.h"
#include "game/entities/states/DefaultGameState.h"
#include "game/entities/states/ShownDialog.h"

#include <cstdint>

namespace Vantor {
class Throw;
}

namespace Vantor::Entities {

class Horseshoe;
class Player;

class ThrowingState : public DefaultGameState {
public:
    const char* getName() const override { return "ThrowingState"; }
    // Mouse pixels per metre of hand movement.
    static constexpr float PIXELS_PER_METRE = 2834.65f;

    explicit ThrowingState(Level* level) : DefaultGameState(level) {}

    // The style tuned to carry the horseshoe from the hand to the first stake, the meter's
    // reference line at its perfect launch, the hints.
    void onEnter(Level& level, Rules* rules) override;
    // The hints go.
    void onExit(Level& level, Rules* rules) override;
    // One frame of the throw. While the game's clock stands still (paused) nothing moves and
    // nothing is launched. A style the thrower changed meanwhile is tuned before its first
    // frame; a thrower who has left the match passes his throw.
    State* onUpdate(Level& level, Rules* rules) override;

    QuorGK::Interface::InfoDialog* getHintDialog() const { return hintDialog_.get(); }

    // The mouse's pixels in a step of the game clock as the hand's speed, metres per second.
    static float mouseSpeed(int32_t pixels, float step);
    // Sends the horseshoe off from the camera rig with the velocity and spin given in the
    // rig's frame: "Whoosh", into the level, in flight, among the horseshoes in motion,
    // counted for its owner. A velocity or spin that is no finite number launches nothing:
    // false then, with the refusal logged.
    static bool launch(Level& level, Rules& rules, Horseshoe& horseshoe, Quor::Vector3f velocity,
                       Quor::Vector3f spin);

private:
    // Tunes the thrower's current style object from the hand to the first stake.
    void aim(Rules& rules, Player& thrower);
    void showHints(Rules& rules, Throw& style);

    ShownDialog hintDialog_;
    // The thrower's style object that was tuned, by the player's count of style objects.
    uint32_t aimedStyle_ = 0;
};

} // namespace Vantor::Entities
