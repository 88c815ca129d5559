/*
 * Ties the OpenGL driver to the host's windows and contexts, holding the window class registration
 * for as long as it is needed. Initialization registers the class before it adds the adapter, and
 * a failed registration leaves the driver without one. Windows made here come back later as plain
 * render targets, so creating a context or making one current first casts them to this platform's
 * types.
 */
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"

#include "engine/platform/win32/Adapter_Win32_OpenGL.h"
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"
#include "engine/platform/win32/SystemWindow_Win32_OpenGL.h"
#include "engine/platform/win32/WindowClass.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

GraphicsDriver_Win32_OpenGL::GraphicsDriver_Win32_OpenGL() = default;

GraphicsDriver_Win32_OpenGL::~GraphicsDriver_Win32_OpenGL() = default;

bool GraphicsDriver_Win32_OpenGL::initialize() {
    // Held locally until the steps below are done: if one of them throws, the guard's destructor
    // unregisters the class again.
    auto registration = std::make_unique<AcquisitionObject>(
        CLASS_REGISTRATION, &registerWindowClass, &unregisterWindowClass);
    if (!registration->isAcquired())
        return false;
    addAdapter(Std::Ref<Quor::Graphics::Adapter>(new Adapter_Win32_OpenGL(this)));
    GraphicsDriver_OpenGL::initialize();
    classRegistration_ = std::move(registration);
    return true;
}

void GraphicsDriver_Win32_OpenGL::createSystemWindow(Std::Ref<Quor::Graphics::SystemWindow>& out,
                                                     Quor::Graphics::Adapter& adapter,
                                                     const BoundingBox2i& clientRect,
                                                     bool fullScreen) {
    out = Std::Ref<Quor::Graphics::SystemWindow>(
        new SystemWindow_Win32_OpenGL(&adapter, nullptr, clientRect, fullScreen));
}

void GraphicsDriver_Win32_OpenGL::doCreateRenderContext(
    Std::Ref<Quor::Graphics::RenderContext>& out,
    const Std::Ref<Quor::Graphics::RenderTarget>& firstTarget) {
    // The cast also gives null for a null target, so that throws just as a target of another type
    // does.
    auto* window = dynamic_cast<SystemWindow_Win32_OpenGL*>(firstTarget.get());
    if (!window)
        throw "Invalid window argument";
    out = Std::Ref<Quor::Graphics::RenderContext>(new RenderContext_Win32_OpenGL(*this, *window));
}

bool GraphicsDriver_Win32_OpenGL::makeCurrent(Quor::Graphics::RenderContext* context,
                                              Quor::Graphics::RenderTarget* target) {
    auto* window = dynamic_cast<SystemWindow_Win32_OpenGL*>(target);
    auto* glContext = dynamic_cast<RenderContext_Win32_OpenGL*>(context);
    // A null target or context becomes the host's "none" id; with both null, the call makes
    // nothing current.
    currentDeviceContext_ = window ? window->getDeviceContext() : Host::NO_WINDOW;
    currentHandle_ = glContext ? glContext->getHandle() : Host::NO_CONTEXT;
    return Host::theVideo().makeCurrent(currentDeviceContext_, currentHandle_);
}

void GraphicsDriver_Win32_OpenGL::destroy() {
    // The class stays registered while a context (and so a window) still uses the driver.
    if (classRegistration_ && getRenderContexts().empty())
        classRegistration_->shutdown();
    GraphicsDriver_OpenGL::destroy();
}

} // namespace Quor::Platform::Win32::Graphics::OpenGL
