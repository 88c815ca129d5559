/*
 * Ties the engine's OpenGL context to a host context made on the window that is its first render
 * target. initialize makes the host context before the base's OpenGL set-up runs, and
 * initializeExtensions fills the shared entry-point table ahead of the base's own extension step.
 * destroy first stops the context being current, then deletes the host context, and leaves the
 * base's clean-up for last.
 */
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"

#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/opengl/GLEntryPoints.h"
#include "engine/io/Logger.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/platform/win32/SystemWindow_Win32_OpenGL.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

namespace {

const void* asPointer(Host::GLContextId id) { return reinterpret_cast<const void*>(uintptr_t(id)); }

// A counted reference held while the base is made.
Std::Ref<Quor::Graphics::RenderTarget> held(Quor::Graphics::RenderTarget* target) {
    // A Ref made straight from the pointer would take over a reference that this code doesn't own,
    // and its release would be one too many; assignment adds a reference instead.
    Std::Ref<Quor::Graphics::RenderTarget> ref;
    ref = target;
    return ref;
}

// The variable's type decides the cast, so variable and name must be for the same function.
template <class F>
void load(F& entryPoint, const char* name) {
    entryPoint = reinterpret_cast<F>(Host::theVideo().glProcAddress(name));
}

} // namespace

RenderContext_Win32_OpenGL::RenderContext_Win32_OpenGL(GraphicsDriver_Win32_OpenGL& driver,
                                                       SystemWindow_Win32_OpenGL& window)
    : RenderContext_OpenGL(driver, held(&window)) {}

RenderContext_Win32_OpenGL::~RenderContext_Win32_OpenGL() = default;

bool RenderContext_Win32_OpenGL::initialize() {
    // No target, or a first target of another kind, leaves window null, which ends below as a
    // failed creation.
    auto* window = getRenderTargets().empty()
                       ? nullptr
                       : dynamic_cast<SystemWindow_Win32_OpenGL*>(getRenderTargets().front());
    theLogger.print(4, "wglCreateContext()").println(4);
    handle_ =
        window ? Host::theVideo().createGLContext(window->getDeviceContext()) : Host::NO_CONTEXT;
    if (handle_ == Host::NO_CONTEXT) {
        theLogger.print(2, "wglCreateContext() failed.").println(2);
        return false;
    }
    return RenderContext_OpenGL::initialize();
}

void RenderContext_Win32_OpenGL::createSystemWindow(Std::Ref<Quor::Graphics::SystemWindow>& out,
                                                    Quor::Graphics::Adapter& adapter,
                                                    const TBoundingBox<2, int>& clientRect,
                                                    bool fullScreen) {
    // The constructor already makes the host window, so an error thrown there leaves out
    // untouched; a false from initialize empties it.
    Std::Ref<Quor::Graphics::SystemWindow> window(
        new SystemWindow_Win32_OpenGL(&adapter, this, clientRect, fullScreen));
    if (!window->initialize())
        window.reset();
    out = window;
}

void RenderContext_Win32_OpenGL::initializeExtensions() {
    using Quor::Graphics::OpenGL::theGLEntryPoints;
    auto& entryPoints = theGLEntryPoints();
    // Without the extension, its entry points are left as they were.
    if (isExtensionSupported(Quor::Graphics::EXTENSION_ARB_MULTITEXTURE)) {
        load(entryPoints.activeTextureARB, "glActiveTextureARB");
        load(entryPoints.clientActiveTextureARB, "glClientActiveTextureARB");
        load(entryPoints.multiTexCoord2fARB, "glMultiTexCoord2fARB");
    }
    if (isExtensionSupported(Quor::Graphics::EXTENSION_ARB_POINT_PARAMETERS)) {
        load(entryPoints.pointParameterfARB, "glPointParameterfARB");
        load(entryPoints.pointParameterfvARB, "glPointParameterfvARB");
    }
    if (isExtensionSupported(Quor::Graphics::EXTENSION_NV_POINT_SPRITE)) {
        load(entryPoints.pointParameteriNV, "glPointParameteriNV");
        load(entryPoints.pointParameterivNV, "glPointParameterivNV");
    }
    RenderContext_OpenGL::initializeExtensions();
}

void RenderContext_Win32_OpenGL::destroy() {
    // A context that is still current is let go before its host context is deleted, so the driver
    // doesn't go on naming a deleted one.
    if (getOpenGLDriver().getCurrentRenderContext() == this)
        getOpenGLDriver().setCurrent(nullptr, nullptr);
    theLogger.print(4, "wglDeleteContext(").print(4, asPointer(handle_)).print(4, ");").println(4);
    if (handle_ != Host::NO_CONTEXT && !Host::theVideo().deleteGLContext(handle_))
        theLogger.print(2, "wglDeleteContext(")
            .print(2, asPointer(handle_))
            .print(2, ") failed.")
            .println(2);
    // Cleared even when the deletion fails, so a second destroy doesn't delete the same id again.
    handle_ = Host::NO_CONTEXT;
    RenderContext_OpenGL::destroy();
}

} // namespace Quor::Platform::Win32::Graphics::OpenGL
