// The end of the program when its X display goes away (the server ended or the connection
// broke). Xlib ends the process from inside whatever X call found the connection gone; the
// hook given here runs first, so that what the user would lose is saved.
#pragma once

namespace Quor::Platform::Host {

// The exit code of a program whose display went away.
constexpr int DISPLAY_LOST_EXIT_CODE = 1;

// Runs at most once, inside an X call of the main thread, when the display is lost; it must
// not touch the window, the display or GL. Null removes it.
using DisplayLostHook = void (*)();
void setDisplayLostHook(DisplayLostHook hook);

// Takes over Xlib's handling of a lost connection: a line on stderr, the hook, then the end
// with DISPLAY_LOST_EXIT_CODE. The SDL host calls it once its X11 video is up.
void watchForDisplayLoss();

} // namespace Quor::Platform::Host
