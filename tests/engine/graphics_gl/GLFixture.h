// A real OpenGL context (SDL's offscreen driver, software rendering) on a hidden 64 x 64
// window of the engine's own driver, for tests that read back OpenGL state and pixels.
// Error boxes are recorded, never shown.
#pragma once
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"
#include "tests/support/FakeMessageBox.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {

// Everything logged while it lives, at the level given (the logger's level is restored).
class LogLines : public Writer {
public:
    explicit LogLines(int level = 5) : previous_(theLogger.getLevel()) {
        theLogger.setLevel(level);
        theSystemPrintWriter.addWriter(this, false);
    }
    ~LogLines() override {
        theSystemPrintWriter.removeWriter(this);
        theLogger.setLevel(previous_);
    }
    void writeChars(const char* chars, size_t count) override { text.append(chars, count); }
    // Lines that start with the prefix.
    int count(const std::string& prefix) const {
        int n = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            if (text.compare(start, prefix.size(), prefix) == 0)
                ++n;
            start = end + 2;
        }
        return n;
    }
    std::string text;

private:
    int previous_;
};

class GLTest : public ::testing::Test {
protected:
    using RenderContext_OpenGL = Quor::Graphics::OpenGL::RenderContext_OpenGL;
    static constexpr int kSize = 64;

    void SetUp() override {
        using namespace Quor::Platform::Win32::Graphics::OpenGL;
        // The driver information is not wanted on the test output.
        previousLevel = theLogger.getLevel();
        theLogger.setLevel(3);
        driver = Quor::Std::Ref<GraphicsDriver_Win32_OpenGL>(new GraphicsDriver_Win32_OpenGL);
        ASSERT_TRUE(driver->initialize());
        Quor::Std::Ref<Quor::Graphics::SystemWindow> made;
        driver->createSystemWindow(made, *driver->getAdapter(0), rect(0, 0, kSize, kSize), false);
        window = made;
        Quor::Std::Ref<Quor::Graphics::RenderContext> context;
        driver->createRenderContext(context, window);
        window->setRenderContext(context.get());
        gl = dynamic_cast<RenderContext_OpenGL*>(context.get());
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(gl->initialize());
        glContext = context;
    }

    void TearDown() override {
        window.reset();
        glContext.reset();
        driver.reset();
        theLogger.setLevel(previousLevel);
    }

    static Quor::BoundingBox2i rect(int x0, int y0, int x1, int y1) {
        return Quor::BoundingBox2i(TVectorN<2, int>(x0, y0), TVectorN<2, int>(x1, y1));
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
    // The RGBA bytes of one pixel of the back buffer (0, 0 bottom left).
    static std::vector<int> pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    FakeMessageBox box;
    Quor::Std::Ref<Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL> driver;
    Quor::Std::Ref<Quor::Graphics::SystemWindow> window;
    Quor::Std::Ref<Quor::Graphics::RenderContext> glContext;
    RenderContext_OpenGL* gl = nullptr;
    int previousLevel = 4;
};

} // namespace QuorTest
