#include "game/ThrowingStyle.h"

namespace Vantor {

// In their order of registration: the style lists of the dialogs come out in this order.
const ThrowingStyle ThrowingStyle::REAL_MOUSE("Real Mouse");
const ThrowingStyle ThrowingStyle::REAL_TOUCHPAD("Real Touchpad");
const ThrowingStyle ThrowingStyle::ARCADE("Arcade");
const ThrowingStyle ThrowingStyle::MOTION_CONTROLLER("Motion Controller");

QUOR_LINKED_ENUMERATION_LOOKUPS(ThrowingStyle)

} // namespace Vantor
