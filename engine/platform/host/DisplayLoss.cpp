#include "engine/platform/host/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace Quor::Platform::Host {

namespace {

DisplayLostHook savedHook = nullptr;

// Xlib's own handler would say so and exit(), running the destructors of a program stopped
// in the middle of a frame: this one ends the process itself once the hook has run.
int onDisplayLost(Display* display) {
    std::fprintf(stderr, "The connection to the X display %s was lost: the game saves and ends\n",
                 display ? DisplayString(display) : "");
    std::fflush(stderr);
    if (DisplayLostHook hook = savedHook) {
        savedHook = nullptr;
        hook();
    }
    ::_exit(DISPLAY_LOST_EXIT_CODE);
}

} // namespace

void setDisplayLostHook(DisplayLostHook hook) { savedHook = hook; }

void watchForDisplayLoss() { XSetIOErrorHandler(&onDisplayLost); }

} // namespace Quor::Platform::Host
