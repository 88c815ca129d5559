// The system message box through which the engine reports what it can't show in its own
// interface (graphics-library errors, a window that can't be released). The text is also
// logged at level 2.
#pragma once
#include <string>

namespace Quor::Graphics {

// Shows the text under the caption "Morvane" and returns the box's result; with exitAfter
// the process ends with status 1 once the box is closed.
int showErrorBox(const std::string& text, bool exitAfter);

} // namespace Quor::Graphics
