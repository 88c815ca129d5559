/*
 * Serves the engine's adapter calls from the host's video object, converting display modes field
 * by field in both directions. Reading a mode goes through one static function, which the
 * constructor, too, relies on. A mode switch goes to the host first and reaches the base class
 * only if the host takes it.
 */
#include "engine/platform/win32/Adapter_Win32_OpenGL.h"

#include "engine/platform/host/Video.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

namespace {

Quor::Graphics::DisplayMode fromHost(const Host::DisplayMode& m) {
    return Quor::Graphics::DisplayMode{m.width, m.height, m.bitsPerPixel, m.refreshHz};
}

Host::DisplayMode toHost(const Quor::Graphics::DisplayMode& m) {
    Host::DisplayMode h;
    h.width = m.width;
    h.height = m.height;
    h.bitsPerPixel = m.bitsPerPixel;
    h.refreshHz = m.refreshHz;
    return h;
}

} // namespace

// Static because the constructor calls it for the base class's argument, before the adapter itself
// exists.
Quor::Graphics::DisplayMode Adapter_Win32_OpenGL::readDisplayMode() {
    Host::DisplayMode mode;
    if (!Host::theVideo().currentDisplayMode(mode))
        throw "Couldn't read adapter's current display settings";
    return fromHost(mode);
}

Adapter_Win32_OpenGL::Adapter_Win32_OpenGL(Quor::Graphics::GraphicsDriver* driver)
    : Adapter(driver, readDisplayMode()) {}

void Adapter_Win32_OpenGL::enumerateDisplayModes(Quor::Graphics::DisplayModeVisitor& visitor) {
    visitor.begin();
    // Any answer but 1 stops the walk early; end is still called.
    for (const Host::DisplayMode& mode : Host::theVideo().displayModes())
        if (visitor.visit(fromHost(mode)) != 1)
            break;
    visitor.end();
}

bool Adapter_Win32_OpenGL::setDisplayMode(const Quor::Graphics::DisplayMode& mode) {
    if (mode == getCurrentMode())
        return true;
    if (!Host::theVideo().setDisplayMode(toHost(mode)))
        return false;
    return Adapter::setDisplayMode(mode);
}

void Adapter_Win32_OpenGL::readCurrentDisplayMode(Quor::Graphics::DisplayMode& out) {
    out = readDisplayMode();
}

} // namespace Quor::Platform::Win32::Graphics::OpenGL
