/*
 * Holds the button records that subclasses fill; a negative count gives no buttons instead of a
 * huge vector size.
 */
#include "engine/input/MotionController.h"

namespace Quor::Input {

MotionController::MotionController(int buttonCount) : buttons_(buttonCount > 0 ? buttonCount : 0) {}

bool MotionController::wasAnyButtonPressed() const {
    for (const ButtonState& b : buttons_)
        if (b.wasPressed())
            return true;
    return false;
}

} // namespace Quor::Input
