// The host's windows, OpenGL contexts and display modes (display 0, the only one the engine
// uses). Windows are OpenGL windows; positions and sizes are those of the client area in
// screen pixels (the frame adds nothing). Handlers run only inside dispatchMessage, and for
// the Create message inside createWindow.
#pragma once
#include "engine/platform/host/Message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quor::Platform::Host {

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t refreshHz = 0; // 0 when the system doesn't say
};

inline bool operator==(const DisplayMode& a, const DisplayMode& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.refreshHz == b.refreshHz;
}
inline bool operator!=(const DisplayMode& a, const DisplayMode& b) { return !(a == b); }

struct WindowSpec {
    std::string title;
    int32_t x = 0; // client area, screen pixels
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // A full-screen window has no frame; it covers the screen in the mode that
    // setDisplayMode chose, or stays a frameless window where it stands when none was taken.
    bool fullScreen = false;
    // The smallest client area the user can size a framed window to; 0 for none.
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    // The icon resource the window shows (WindowIcon.h); 0 for the system's own.
    uint16_t iconId = 0;
};

struct PixelFormat {
    bool rgba = true; // false asks for colour index, which this host can't give
    uint32_t colorBits = 32;
    uint32_t depthBits = 16;
    bool doubleBuffered = true;
};

// An OpenGL context; 0 is none.
using GLContextId = uint32_t;
constexpr GLContextId NO_CONTEXT = 0;

class Video {
public:
    virtual ~Video() = default;

    // Brings the window system up (once; later calls only report it). Every other call
    // brings it up itself when needed.
    virtual bool initialize() = 0;

    // The display's mode now; false when it can't be read.
    virtual bool currentDisplayMode(DisplayMode& out) = 0;
    // Every mode the display offers, in the system's order.
    virtual std::vector<DisplayMode> displayModes() = 0;
    // Tests and takes a full-screen mode: true when the mode list holds exactly that width
    // and height. A full-screen window then covers the screen in that mode while shown. The
    // desktop's own mode gives every full-screen window its frameless form back (true).
    virtual bool setDisplayMode(const DisplayMode& mode) = 0;

    // Makes a hidden window; a corner farther than 16384 pixels from the screen's origin is
    // held at that distance. The handler receives Create before this returns (and is kept for
    // dispatchMessage); when it answers false the window is destroyed again. NO_WINDOW on
    // failure.
    virtual WindowId createWindow(const WindowSpec& spec, MessageHandler* handler) = 0;
    // Destroys the window; its messages still waiting are dropped at dispatch.
    virtual void destroyWindow(WindowId window) = 0;
    // Shows or hides. Showing queues Size (restored) and Move messages with the window's
    // client area, as the system would report a newly shown window.
    virtual void showWindow(WindowId window, bool visible) = 0;
    virtual void setWindowTitle(WindowId window, const std::string& title) = 0;
    // Moves and sizes the client area (the corner held as in createWindow); queues Size and
    // Move messages for the new place.
    virtual bool setWindowRect(WindowId window, int32_t x, int32_t y, int32_t width,
                               int32_t height) = 0;

    // Accepts the window's pixel format: false for colour index.
    virtual bool setPixelFormat(WindowId window, const PixelFormat& format) = 0;
    // A compatibility-profile context for the window (not made current); NO_CONTEXT on
    // failure.
    virtual GLContextId createGLContext(WindowId window) = 0;
    // Makes the context current on the window; (NO_WINDOW, NO_CONTEXT) makes nothing current.
    virtual bool makeCurrent(WindowId window, GLContextId context) = 0;
    virtual bool deleteGLContext(GLContextId context) = 0;
    // The context current on this thread; NO_CONTEXT when none is. An id is never handed out
    // again, so a deleted context is never taken for a later one.
    virtual GLContextId currentGLContext() = 0;
    virtual bool swapBuffers(WindowId window) = 0;
    // An OpenGL entry point by name; null when the library doesn't have it.
    virtual void* glProcAddress(const char* name) = 0;
};

// The video host in use: SDL's, unless a test installed another.
Video& theVideo();
// Installs a video host (not owned); nullptr puts the system one back.
void installVideo(Video* video);

} // namespace Quor::Platform::Host
