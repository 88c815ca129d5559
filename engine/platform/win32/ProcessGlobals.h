// Process-wide values that the window needs when it registers its class: the icon's
// resource id, set by the game before the engine starts.
#pragma once
#include <cstdint>

namespace Quor::Platform::Win32 {

void setIconId(uint16_t id);
uint16_t getIconId();

} // namespace Quor::Platform::Win32
