// Draws the application window's 3-D background into the back buffer the way the window
// frames it for a window that fills the target: the viewport over the whole target, the
// perspective of a 50-degree vertical field of view (near 0.55, far 500) and the view turned
// from the world's z-up to the eye's y-up, depth tested and written; then the window's
// background renderer (the application's scene). No buffers are swapped, so the picture can
// be read back. Needs no test framework: the benchmarks use it too.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/interface/BackgroundRenderer.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/Transform.h"

#include <GL/gl.h>

#include <cmath>

namespace QuorTest {

inline void drawBackground3D(Quor::Base::BasicApplication& application) {
    Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    Quor::Base::BasicAppWindow* window = application.getAppWindow();
    if (!window || !window->getBackgroundRenderer() || !context.getCurrentTarget())
        return;
    const Quor::Vector2i size = context.getCurrentTarget()->getSize();
    glViewport(0, 0, size[0], size[1]);
    context.setDepthRange(0.0f, 1.0f);
    context.setDepthMode(Quor::Graphics::AccessMode::READ_WRITE);

    constexpr float NEAR = 0.55f, FAR = 500.0f;
    const float top = NEAR * std::tan(0.4363323f);
    const float right = top * float(size[0]) / float(size[1]);
    Quor::Matrix44f projection;
    projection.at(0, 0) = NEAR / right;
    projection.at(1, 1) = NEAR / top;
    projection.at(2, 2) = -(FAR + NEAR) / (FAR - NEAR);
    projection.at(3, 2) = -1.0f;
    projection.at(2, 3) = -2.0f * FAR * NEAR / (FAR - NEAR);
    context.setMatrix(Quor::Graphics::MatrixMode::PROJECTION, projection);
    Quor::Transform zUpToYUp;
    zUpToYUp.setRotation(
        Quor::TQuaternion::fromAxisAngle(-90.0f, Quor::Vector3f(1.0f, 0.0f, 0.0f)));
    context.setTransform(Quor::Graphics::MatrixMode::VIEW, zUpToYUp);

    window->getBackgroundRenderer()->render(window);
    context.setDepthMode(Quor::Graphics::AccessMode::NONE);
    context.useMaterial(nullptr);
}

} // namespace QuorTest
