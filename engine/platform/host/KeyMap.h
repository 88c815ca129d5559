// SDL key codes to the virtual-key codes of the engine's keyboard. Only the keys the engine
// knows are mapped; every other key gives 0 and is neither delivered nor kept.
#pragma once
#include <cstdint>

namespace Quor::Platform::Host {

// The virtual-key code of an SDL key code (SDL_Keycode). The modifier keys give their
// left/right codes (LEFT_SHIFT, RIGHT_MENU, ...); 0 for a key the engine doesn't know.
uint8_t virtualKeyFromSdlKey(int32_t sdlKey);

// The code a key message carries: Shift, Control or Alt for either side, the code itself
// otherwise.
uint8_t messageVirtualKey(uint8_t virtualKey);

} // namespace Quor::Platform::Host
