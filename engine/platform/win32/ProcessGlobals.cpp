/*
 * Holds one icon id for the process, 0 until setIconId is called.
 */
#include "engine/platform/win32/ProcessGlobals.h"

namespace Quor::Platform::Win32 {

namespace {
uint16_t iconId = 0;
} // namespace

void setIconId(uint16_t id) { iconId = id; }
uint16_t getIconId() { return iconId; }

} // namespace Quor::Platform::Win32
