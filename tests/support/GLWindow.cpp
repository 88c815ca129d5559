/*
 * Brings up the driver, the window and the render context in turn, each step using the one before,
 * and stops at the first that fails. What was made by then stays in the members until they are
 * closed.
 */
#include "tests/support/GLWindow.h"

#include "engine/graphics/Adapter.h"

#include <gtest/gtest.h>

namespace QuorTest {

bool GLWindow::open(int width, int height) {
    using Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL;
    driver = Quor::Std::Ref<GraphicsDriver_Win32_OpenGL>(new GraphicsDriver_Win32_OpenGL);
    if (!driver->initialize()) {
        ADD_FAILURE() << "the OpenGL driver doesn't start";
        return false;
    }
    driver->createSystemWindow(
        window, *driver->getAdapter(0),
        Quor::BoundingBox2i(TVectorN<2, int>(0, 0), TVectorN<2, int>(width, height)), false);
    if (!window) {
        ADD_FAILURE() << "no window";
        return false;
    }
    driver->createRenderContext(context, window);
    // Borrowed from context, which owns the object; the cast also gives null when no context was
    // made.
    gl = dynamic_cast<Quor::Graphics::OpenGL::RenderContext_OpenGL*>(context.get());
    if (!gl) {
        ADD_FAILURE() << "no OpenGL render context";
        return false;
    }
    window->setRenderContext(context.get());
    if (!gl->initialize()) {
        ADD_FAILURE() << "the render context doesn't initialise";
        return false;
    }
    return true;
}

void GLWindow::close() {
    // Cleared first, as it points into what context holds. The window was handed the context as a
    // plain pointer, so it goes before it.
    gl = nullptr;
    window.reset();
    context.reset();
    driver.reset();
}

} // namespace QuorTest
