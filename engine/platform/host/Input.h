// Polled keyboard and mouse state. The host keeps it from the events it delivers, so a poll
// sees exactly what the messages said so far (also for Alt and F10, which come by poll only).
// The engine polls once a frame: a key or button that went down and up again since the last
// frame reads down to every poll of the next frame, and up from the frame after, so that no
// tap shorter than a frame is lost (see FrameTaps.h).
#pragma once
#include <cstdint>

namespace Quor::Platform::Host {

class Input {
public:
    virtual ~Input() = default;
    // 256 bytes indexed by virtual-key code; bit 7 set while the key is down. The generic
    // Shift, Control and Alt codes are down while either side is; the mouse buttons' codes
    // follow the buttons. False when the state can't be read.
    virtual bool keyboardState(uint8_t state[256]) = 0;
    // Whether mouse button 0 (left), 1 (right) or 2 (middle) is down now.
    virtual bool isMouseButtonDown(int button) = 0;
    // The cursor in screen pixels.
    virtual bool cursorPosition(int32_t& x, int32_t& y) = 0;
    // Moves the cursor (screen pixels); a poll right after reads the new place.
    virtual bool setCursorPosition(int32_t x, int32_t y) = 0;
    virtual void showCursor(bool visible) = 0;
    // The system's mouse speed setting, 1 to 20.
    virtual int mouseSpeed() = 0;
};

// The input host in use: SDL's, unless a test installed another.
Input& theInput();
// Installs an input host (not owned); nullptr puts the system one back.
void installInput(Input* input);

} // namespace Quor::Platform::Host
