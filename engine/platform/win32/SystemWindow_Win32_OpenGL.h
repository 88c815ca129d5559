// The engine's window in its OpenGL form: the pixel format is chosen while the window is
// made, making current goes through the driver of the window's render context, and the end
// of a frame swaps the buffers.
#pragma once
#include "engine/platform/win32/SystemWindow_Win32.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

class SystemWindow_Win32_OpenGL : public SystemWindow_Win32 {
public:
    static constexpr uint32_t DEPTH_BITS = 16;

    // Makes the operating-system window at once (hidden); its errors pass on.
    SystemWindow_Win32_OpenGL(Quor::Graphics::Adapter* adapter,
                              Quor::Graphics::RenderContext* context,
                              const BoundingBox2i& clientRect, bool fullScreen);

    void makeCurrent() override;
    void swapBuffers() override;
    // Double buffered with a depth buffer of 16 bits: RGBA at the display's colour depth,
    // colour index below 16 bits per pixel (which this host refuses).
    bool onCreated(Host::WindowId handle) override;

protected:
    ~SystemWindow_Win32_OpenGL() override;
};

} // namespace Quor::Platform::Win32::Graphics::OpenGL
