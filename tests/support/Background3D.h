// Draws the application window's 3-D background, and only that, into the back buffer: the
// viewport over the whole target, then the window's background renderer, which frames the
// application's scene for the window itself. No buffers are swapped, so the picture can be
// read back. Needs no test framework: the benchmarks use it too.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/interface/BackgroundRenderer.h"

#include <GL/gl.h>

namespace QuorTest {

inline void drawBackground3D(Quor::Base::BasicApplication& application) {
    Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    Quor::Base::BasicAppWindow* window = application.getAppWindow();
    if (!window || !window->getBackgroundRenderer() || !context.getCurrentTarget())
        return;
    const Quor::Vector2i size = context.getCurrentTarget()->getSize();
    glViewport(0, 0, size[0], size[1]);
    window->getBackgroundRenderer()->render(window);
}

} // namespace QuorTest
