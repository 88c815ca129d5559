#include "game/config/Player.h"

#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/SettingsManager.h"
#include "game/throws/Throw.h"
#include "game/throws/ThrowArcade.h"
#include "game/throws/ThrowMotionController.h"
#include "game/throws/ThrowReal.h"

#include <cstdio>

namespace Vantor::Entities {

// The style starts as another one, so that setting "Real Mouse" makes its style object.
Player::Player() : throwingStyle_(&ThrowingStyle::ARCADE), difficulty_(&Difficulty::EASY) {
    setThrowingStyle(ThrowingStyle::REAL_MOUSE);
}

Player::~Player() = default;

void Player::setPersistentID(Player& player, PersistentID id) {
    if (player.persistentID_.isValid())
        throw "Can't change a persistent ID";
    if (!id.isValid())
        throw "New persistentID is not valid";
    player.persistentID_ = id;
}

void Player::setThrowingStyle(const ThrowingStyle& style) {
    if (&style == throwingStyle_)
        return;
    throwingStyle_ = &style;
    ++throwChanges_;
    if (style == ThrowingStyle::ARCADE) {
        throw_ = std::make_unique<ThrowArcade>();
    } else if (style == ThrowingStyle::MOTION_CONTROLLER && ThrowMotionController::isAvailable()) {
        throw_ = std::make_unique<ThrowMotionController>();
    } else {
        // The touchpad, the mouse, and the mouse in place of a missing controller.
        throw_ = std::make_unique<ThrowReal>();
        if (style == ThrowingStyle::REAL_TOUCHPAD)
            throw_->configureForTouchpad();
        else
            throw_->configureForMouse();
    }
}

void Player::setDifficulty(const Difficulty& difficulty) {
    difficulty_ = &difficulty;
    if (difficulty == Difficulty::HARD)
        throw_->setDifficultyHard();
    else if (difficulty == Difficulty::MEDIUM)
        throw_->setDifficultyMedium();
    else
        throw_->setDifficultyEasy();
}

std::string Player::makeDefaultName() {
    // Never reset: a number once tried is not offered again in this run.
    static int counter = 1;
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "Player %d", counter++);
        if (!Config::SettingsManager::getInstance().getPlayerByName(name).get())
            return name;
    }
}

} // namespace Vantor::Entities
