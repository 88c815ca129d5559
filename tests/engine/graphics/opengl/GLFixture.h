// A real OpenGL context (SDL's offscreen driver, software rendering) on a hidden 64 x 64
// window of the engine's own driver, for tests that read back OpenGL state and pixels.
// Error boxes are recorded, never shown.
#pragma once
#include "engine/io/Logger.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"
#include "tests/support/LogCapture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {

class GLTest : public ::testing::Test, protected GLWindow {
protected:
    using RenderContext_OpenGL = Quor::Graphics::OpenGL::RenderContext_OpenGL;
    static constexpr int SIZE = 64;

    void SetUp() override {
        // The driver information is not wanted on the test output.
        previousLevel = theLogger.getLevel();
        theLogger.setLevel(3);
        ASSERT_TRUE(open(SIZE, SIZE));
    }

    void TearDown() override {
        close();
        theLogger.setLevel(previousLevel);
    }

    static GLint integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static std::vector<GLfloat> floats(GLenum name, int count) {
        std::vector<GLfloat> values(static_cast<size_t>(count), 0.0f);
        glGetFloatv(name, values.data());
        return values;
    }

    FakeMessageBox box;
    int previousLevel = 4;
};

} // namespace QuorTest
