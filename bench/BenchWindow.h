// The 800 x 600 window with its OpenGL context that the interface benchmarks draw in.
#pragma once
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/io/Logger.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"

#include <cstdlib>

namespace Bench {

// Construction goes driver, window, context, each step using what the one before made; a driver or
// context that fails to initialize ends the process, so no benchmark runs on it.
struct GLWindow {
    GLWindow() {
        using namespace Quor;
        using Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL;
        theLogger.setLevel(1);
        driver = Std::Ref<GraphicsDriver_Win32_OpenGL>(new GraphicsDriver_Win32_OpenGL);
        if (!driver->initialize())
            std::abort();
        Std::Ref<Graphics::SystemWindow> made;
        driver->createSystemWindow(made, *driver->getAdapter(0),
                                   BoundingBox2i(Vector2i(0, 0), Vector2i(800, 600)), false);
        window = made;
        driver->createRenderContext(context, window);
        // The window is handed a plain pointer to the context, and before the context is
        // initialized; the reference itself stays in this struct.
        window->setRenderContext(context.get());
        if (!context->initialize())
            std::abort();
    }
    // The window goes before its context, the context before the driver.
    ~GLWindow() {
        // Spelled out because members left to themselves are destroyed in reverse order of
        // declaration, which would release the context before the window.
        window.reset();
        context.reset();
        driver.reset();
    }

    Quor::Std::Ref<Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL> driver;
    Quor::Std::Ref<Quor::Graphics::SystemWindow> window;
    Quor::Std::Ref<Quor::Graphics::RenderContext> context;
};

} // namespace Bench
