// A running engine whose render context is the OpenGL one, on a hidden 64 x 64 window of
// the engine's driver (SDL's offscreen video, software rendering); error boxes are recorded.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include "engine/base/Engine.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/io/Logger.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"

namespace QuorTest {

class EngineGLTest : public EngineTest, protected GLWindow {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        EngineTest::SetUp();
        engine = Engine::createInstance(factory);
        theLogger.setLevel(3); // no driver information on the test output
        ASSERT_TRUE(open(SIZE, SIZE));
        engine->setRenderContext(context);
        glViewport(0, 0, SIZE, SIZE);
        context->setDepthMode(Quor::Graphics::AccessMode::NONE);
        context->clear();
    }
    void TearDown() override {
        EngineTest::TearDown(); // the engine lets go of the context and its textures
        close();
    }

    void setMatrix(const Quor::Graphics::MatrixMode& mode, const Quor::Matrix44f& m) {
        context->setMatrix(mode, m);
    }
    // An orthographic view of [-half, half] on x and y, looking down -z; flipped puts +y down.
    static Quor::Matrix44f ortho(float half, bool flipped = false) {
        Quor::Matrix44f m = Quor::Matrix44f::identity();
        m.at(0, 0) = 1.0f / half;
        m.at(1, 1) = (flipped ? -1.0f : 1.0f) / half;
        m.at(2, 2) = -0.1f;
        return m;
    }
    // A perspective of the given field of view (square window), near 0.1, far 100.
    static Quor::Matrix44f perspective(float degrees) {
        const float f = 1.0f / std::tan(degrees * 3.14159265f / 360.0f);
        const float n = 0.1f, fa = 100.0f;
        Quor::Matrix44f m;
        m.at(0, 0) = f;
        m.at(1, 1) = f;
        m.at(2, 2) = (fa + n) / (n - fa);
        m.at(2, 3) = 2 * fa * n / (n - fa);
        m.at(3, 2) = -1;
        return m;
    }
    // A view from the origin whose rows are the eye's right, up and backward axes in world
    // coordinates.
    static Quor::Matrix44f view(const Quor::Vector3f& right, const Quor::Vector3f& up,
                                const Quor::Vector3f& back) {
        Quor::Matrix44f m = Quor::Matrix44f::identity();
        for (int c = 0; c < 3; ++c) {
            m.at(0, c) = right[c];
            m.at(1, c) = up[c];
            m.at(2, c) = back[c];
        }
        return m;
    }

    FakeMessageBox box;
    RecordingFactory factory;
    Engine* engine = nullptr;
};

} // namespace QuorTest
