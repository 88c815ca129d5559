/*
 * Turns each frame's mouse movement into hand movement through the thrower's style, and launches
 * the horseshoe when the style reports a release. On entry aim tunes the style to the distance,
 * and onUpdate tunes again when the thrower's style object has changed. A refused launch keeps
 * this state running, while a successful one or a missing thrower leads to the watching state.
 */
#include "game/entities/states/ThrowingState.h"

#include "engine/entities/Camera.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Mouse.h"
#include "engine/interface/ParentWindow.h"
#include "engine/io/Logger.h"
#include "game/config/Player.h"
#include "game/config/SoundCue.h"
#include "game/config/SoundCues.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/throws/Throw.h"
#include "gamekit/interface/PowerMeter.h"

#include <cmath>

namespace Vantor::Entities {

using Quor::TQuaternion;
using Quor::Vector3f;

namespace {

const Quor::Vector3f HINT_COLOUR(0.7f, 0.7f, 0.77f);

bool isFinite(const Vector3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

Quor::Input::Mouse* mouse() {
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    return input ? input->getMouse() : nullptr;
}

} // namespace

// The step must be above zero, which onUpdate checks first. For example, 28 pixels in a step of
// 0.01 seconds are 2800 pixels per second, about 0.99 metres per second.
float ThrowingState::mouseSpeed(int32_t pixels, float step) {
    return float(double(pixels) / double(step) / double(PIXELS_PER_METRE));
}

void ThrowingState::aim(Rules& rules, Player& thrower) {
    Throw& style = *thrower.getThrow();
    // Noted here so that onUpdate can tell by comparing counts whether this tuning still belongs
    // to the current style object.
    aimedStyle_ = thrower.getThrowChanges();
    // The hand's rest place in the camera rig, and the first stake's foot, in the world.
    Vector3f start = style.getBasePosition();
    if (Quor::Entities::Camera* camera = rules.getCameraHandle().get())
        if (Quor::Entities::ActorParent* rig = camera->getParent())
            rig->localToWorldPoint(start);
    Vector3f target;
    if (!rules.getStakes().empty())
        if (Stake* stake = rules.getStakes()[0].get())
            stake->localToWorldPoint(target);
    // The target must be set before the power is read for the meter, as the power belongs to this
    // distance.
    style.setTarget(start, target);
    if (QuorGK::Interface::PowerMeter* meter = rules.getPowerMeter())
        meter->setValue(style.getPower());
}

void ThrowingState::showHints(Rules& rules, Throw& style) {
    // Closed first, so that old hints go even when there is no window for new ones.
    hintDialog_.close();
    if (Quor::Interface::ParentWindow* window = rules.getApplicationWindow())
        hintDialog_.show(*window, {style.getHint()}, &style.getSecondHint(), HINT_COLOUR);
}

void ThrowingState::onEnter(Level&, Rules* rules) {
    Player* thrower = rules ? rules->getCurrentThrower() : nullptr;
    if (!thrower)
        return;
    aim(*rules, *thrower);
    if (rules->shouldShowHints())
        showHints(*rules, *thrower->getThrow());
}

void ThrowingState::onExit(Level&, Rules*) { hintDialog_.close(); }

State* ThrowingState::onUpdate(Level& level, Rules* rules) {
    Horseshoe* horseshoe = rules ? rules->getCurrentHorseshoeHandle().get() : nullptr;
    if (!horseshoe)
        return this;
    Player* thrower = rules->getCurrentThrower();
    if (!thrower) {
        // Nobody is left to throw: the horseshoe goes back and counts as thrown, so that the
        // round (a lightning turn too) moves on past it.
        horseshoe->returnToRest(0.75f);
        rules->onHorseshoeThrown(rules->getCurrentHorseshoeHandle());
        return new WatchingHorseshoesState(&level);
    }
    // A style object made since the throw began was never tuned to this throw.
    if (thrower->getThrowChanges() != aimedStyle_)
        aim(*rules, *thrower);
    Throw& style = *thrower->getThrow();

    const float step = rules->getGame() ? rules->getGame()->getClock().step : 0.0f;
    // Written as a negation so that a step that is not a number is caught too; a zero step would
    // make mouseSpeed divide by zero.
    if (!(step > 0.0f) || !std::isfinite(step))
        return this;
    Quor::Input::Mouse* device = mouse();
    const float speedX = mouseSpeed(device ? device->getAxisDelta(0) : 0, step);
    const float speedY = mouseSpeed(device ? device->getAxisDelta(1) : 0, step);
    // The button count is checked before the button is asked for, so a mouse with one button
    // simply never presses right.
    const bool leftPressed =
        device && device->getButtonCount() > 0 && device->getButton(0).wasPressed();
    const bool rightPressed =
        device && device->getButtonCount() > 1 && device->getButton(1).wasPressed();

    Quor::Transform& placement = horseshoe->editTransform();
    // A reference into the horseshoe's own transform: what is written to hand moves the horseshoe
    // directly. It is zeroed every frame so that offsets do not add up from frame to frame, and
    // the base position is added after the style's update.
    Vector3f& hand = placement.editTranslation();
    hand.setZero();
    TQuaternion& orientation = placement.editRotation();
    Vector3f velocity;
    const bool released =
        style.update(speedX, speedY, leftPressed, rightPressed, step, hand, velocity, orientation);
    hand += style.getBasePosition();

    if (rules->shouldShowHints() && style.getHintsChanged())
        showHints(*rules, style);
    if (!released)
        return this;

    // About the horseshoe's own x axis.
    const Vector3f spin(style.getLaunchSpin(), 0.0f, 0.0f);
    if (!launch(level, *rules, *horseshoe, velocity, spin)) {
        // The horseshoe stays in the hand for another try.
        style.reset();
        // Undoes this frame's movement, since hand still refers to the horseshoe's placement.
        hand = style.getBasePosition();
        return this;
    }
    // launch takes velocity by value, so this is still the rig-frame vector; turning it into the
    // world's frame does not change its length.
    if (QuorGK::Interface::PowerMeter* meter = rules->getPowerMeter())
        meter->setMarker(velocity.length());
    // The style is reached through the thrower and not owned by this state, so it is reset here
    // for its next throw.
    style.reset();
    return new WatchingHorseshoesState(&level);
}

bool ThrowingState::launch(Level& level, Rules& rules, Horseshoe& horseshoe, Vector3f velocity,
                           Vector3f spin) {
    // Checked before anything is changed, so a refused launch leaves sound, horseshoe, level and
    // rules untouched.
    if (!isFinite(velocity) || !isFinite(spin)) {
        theLogger.print(3, "A launch that is no finite number was refused").println(3);
        return false;
    }
    Config::playSoundCue(Config::SoundCues::WHOOSH);
    // From the camera rig's frame into the world's.
    if (Quor::Entities::ActorParent* rig = horseshoe.getParent()) {
        // Must come before the reparenting below, because getParent then no longer gives the rig
        // whose rotation is needed.
        TQuaternion rotation;
        rig->localToWorldRotation(rotation);
        rotation.rotate(velocity);
        Quor::Transform world;
        rig->getWorldTransform(world);
        if (world.hasRotation())
            world.getRotation().rotate(spin);
    }
    horseshoe.setVelocity(velocity);
    horseshoe.setAngularVelocity(spin);
    const Quor::Entities::EntityHandle<Horseshoe> handle(&horseshoe);
    // The level becomes the parent without a jump, so the flight starts where the hand let go.
    level.reparentKeepingPlacement(&level, handle);
    horseshoe.setInFlight();
    level.getHorseshoesInMotion().push_back(handle);
    // Told last, when the horseshoe is already in flight and listed among those in motion.
    rules.onHorseshoeThrown(handle);
    return true;
}

} // namespace Vantor::Entities
