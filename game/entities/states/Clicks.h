// The presses that move a game on: a click of either mouse button or any button of the
// motion controller, taken only in the frame it went down.
#pragma once

namespace Vantor::Entities {

// Mouse button 0 or 1 went down in this frame, or, when there is a motion controller, any
// of its buttons did.
bool clickedThisFrame();

} // namespace Vantor::Entities
