/*
 * Gives the window its OpenGL side. The constructor makes the host window, whose Create message
 * reaches onCreated, where the pixel format is set; later makeCurrent hands the window to the
 * OpenGL driver, and swapBuffers shows the finished frame.
 */
#include "engine/platform/win32/SystemWindow_Win32_OpenGL.h"

#include "engine/graphics/Adapter.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"
#include "engine/platform/host/Video.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

SystemWindow_Win32_OpenGL::SystemWindow_Win32_OpenGL(Quor::Graphics::Adapter* adapter,
                                                     Quor::Graphics::RenderContext* context,
                                                     const BoundingBox2i& clientRect,
                                                     bool fullScreen)
    : SystemWindow_Win32(adapter, context, clientRect, fullScreen) {
    // The base is already constructed here, so the virtual onCreated reached during create is this
    // class's own; called from the base's constructor it would be the base's, and no pixel format
    // would be set.
    create(STYLE_CLIP_CHILDREN_AND_SIBLINGS, EXTENDED_STYLE_APP_WINDOW);
}

SystemWindow_Win32_OpenGL::~SystemWindow_Win32_OpenGL() = default;

void SystemWindow_Win32_OpenGL::makeCurrent() {
    Quor::Graphics::RenderContext* context = getRenderContext();
    if (!context)
        return;
    if (auto* driver =
            dynamic_cast<Quor::Graphics::OpenGL::GraphicsDriver_OpenGL*>(context->getDriver()))
        driver->setCurrent(context, this);
}

void SystemWindow_Win32_OpenGL::swapBuffers() {
    if (getDeviceContext() != Host::NO_WINDOW)
        Host::theVideo().swapBuffers(getDeviceContext());
}

bool SystemWindow_Win32_OpenGL::onCreated(Host::WindowId window) {
    // The base stores the device context that setPixelFormat needs below.
    if (!SystemWindow_Win32::onCreated(window))
        return false;
    const uint32_t bits = getAdapter() ? getAdapter()->getCurrentMode().bitsPerPixel : 32;
    Host::PixelFormat format;
    // A 32-bit mode gives RGBA with 32 colour bits; an 8-bit mode gives colour index with 8.
    format.rgba = bits >= 16;
    format.colorBits = bits & 0xFF;
    format.depthBits = DEPTH_BITS;
    format.doubleBuffered = true;
    return Host::theVideo().setPixelFormat(getDeviceContext(), format);
}

} // namespace Quor::Platform::Win32::Graphics::OpenGL
