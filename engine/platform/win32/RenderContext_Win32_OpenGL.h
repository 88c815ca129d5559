// The OpenGL render context on the engine's window: it makes the host's OpenGL context on
// the window, loads the extension entry points of the extensions the driver reports, and
// makes nothing current and deletes the OpenGL context when it goes.
#pragma once
#include "engine/graphics/opengl/RenderContext_OpenGL.h"
#include "engine/platform/host/Video.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

class GraphicsDriver_Win32_OpenGL;
class SystemWindow_Win32_OpenGL;

class RenderContext_Win32_OpenGL : public Quor::Graphics::OpenGL::RenderContext_OpenGL {
public:
    RenderContext_Win32_OpenGL(GraphicsDriver_Win32_OpenGL& driver,
                               SystemWindow_Win32_OpenGL& window);

    // False (logged) when the OpenGL context can't be made.
    bool initialize() override;
    // A further window that shares this context; none when it fails to initialize.
    void createSystemWindow(Std::Ref<Quor::Graphics::SystemWindow>& out,
                            Quor::Graphics::Adapter& adapter,
                            const TBoundingBox<2, int>& clientRect, bool fullScreen) override;
    void initializeExtensions() override;
    void destroy() override;

    Host::GLContextId getHandle() const { return handle_; }

protected:
    ~RenderContext_Win32_OpenGL() override;

private:
    Host::GLContextId handle_ = Host::NO_CONTEXT;
};

} // namespace Quor::Platform::Win32::Graphics::OpenGL
