// A hidden window of the engine's own OpenGL driver (SDL's offscreen video, software
// rendering) with its render context made and initialised, for tests that draw through the
// engine's OpenGL render context and read the pixels back. A fixture derives from it, opens
// it in SetUp and closes it in TearDown, after whatever still holds the context has gone.
#pragma once
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/std/Ref.h"

namespace QuorTest {

class GLWindow {
public:
    GLWindow() = default;
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;
    ~GLWindow() { close(); }

    // False, with the step that failed as a test failure, when the window or its context
    // can't be had.
    bool open(int width, int height);
    // Lets go of the window, its context and the driver, in that order.
    void close();

    Quor::Std::Ref<Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL> driver;
    Quor::Std::Ref<Quor::Graphics::SystemWindow> window;
    Quor::Std::Ref<Quor::Graphics::RenderContext> context;
    Quor::Graphics::OpenGL::RenderContext_OpenGL* gl = nullptr;
};

} // namespace QuorTest
