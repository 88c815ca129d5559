// The "OpenGL" graphics driver on the host: it holds the window-class registration for its
// lifetime, owns the adapter of display 0, makes the engine's windows and their render
// context, and makes a context current on a window.
#pragma once
#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"
#include "engine/platform/host/Video.h"
#include "engine/platform/win32/AcquisitionObject.h"

#include <memory>

namespace Quor::Platform::Win32::Graphics::OpenGL {

class GraphicsDriver_Win32_OpenGL : public Quor::Graphics::OpenGL::GraphicsDriver_OpenGL {
public:
    static constexpr const char* CLASS_REGISTRATION = "Windows Class Registration (OpenGL)";

    GraphicsDriver_Win32_OpenGL();

    // Registers the window class and makes the adapter; false when the class can't be
    // registered.
    bool initialize() override;
    void createSystemWindow(Std::Ref<Quor::Graphics::SystemWindow>& out,
                            Quor::Graphics::Adapter& adapter, const BoundingBox2i& clientRect,
                            bool fullScreen) override;
    // Throws "Invalid window argument" for a target that isn't an OpenGL window.
    void doCreateRenderContext(Std::Ref<Quor::Graphics::RenderContext>& out,
                               const Std::Ref<Quor::Graphics::RenderTarget>& firstTarget) override;
    bool makeCurrent(Quor::Graphics::RenderContext* context,
                     Quor::Graphics::RenderTarget* target) override;

    // The window class is unregistered before the driver goes.
    void destroy() override;

    const AcquisitionObject* getClassRegistration() const { return classRegistration_.get(); }
    Host::WindowId getCurrentDeviceContext() const { return currentDeviceContext_; }
    Host::GLContextId getCurrentHandle() const { return currentHandle_; }

protected:
    ~GraphicsDriver_Win32_OpenGL() override;

private:
    std::unique_ptr<AcquisitionObject> classRegistration_;
    Host::WindowId currentDeviceContext_ = Host::NO_WINDOW;
    Host::GLContextId currentHandle_ = Host::NO_CONTEXT;
};

} // namespace Quor::Platform::Win32::Graphics::OpenGL
