// A geometry test with a real OpenGL context current on a small hidden window of SDL's
// offscreen driver, the engine's render context still the recording one: matrices and
// materials are set straight on the library by the test.
#pragma once
#include <GL/gl.h>

#include <array>
#include "engine/platform/host/Video.h"
#include "tests/engine/geometry/GeometryFixture.h"
#include "tests/support/GLPixels.h"

namespace QuorTest {

class GLGeometryTest : public GeometryTest {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        GeometryTest::SetUp();
        using namespace Quor::Platform::Host;
        WindowSpec spec;
        spec.width = SIZE;
        spec.height = SIZE;
        window_ = theVideo().createWindow(spec, &handler_);
        ASSERT_NE(window_, NO_WINDOW);
        ASSERT_TRUE(theVideo().setPixelFormat(window_, PixelFormat{}));
        glContext_ = theVideo().createGLContext(window_);
        ASSERT_NE(glContext_, NO_CONTEXT);
        ASSERT_TRUE(theVideo().makeCurrent(window_, glContext_));
        glViewport(0, 0, SIZE, SIZE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    void TearDown() override {
        using namespace Quor::Platform::Host;
        theVideo().makeCurrent(NO_WINDOW, NO_CONTEXT);
        if (glContext_ != NO_CONTEXT)
            theVideo().deleteGLContext(glContext_);
        if (window_ != NO_WINDOW)
            theVideo().destroyWindow(window_);
        GeometryTest::TearDown();
    }

    // An orthographic view of [-half, half] on both axes; flipped puts +y down, as the
    // interface draws.
    static void ortho(double half, bool flipped = false) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (flipped)
            glOrtho(-half, half, half, -half, -10, 10);
        else
            glOrtho(-half, half, -half, half, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    // True when the pixel under the view point (vx, vy) of an ortho(half) view is lit.
    static bool litAt(double half, double vx, double vy) {
        const int x = static_cast<int>((vx + half) / (2 * half) * SIZE);
        const int y = static_cast<int>((vy + half) / (2 * half) * SIZE);
        return rgbAt(x, y)[0] > 128;
    }

private:
    class NullHandler : public Quor::Platform::Host::MessageHandler {
    public:
        bool onMessage(const Quor::Platform::Host::Message&) override { return true; }
    } handler_;
    Quor::Platform::Host::WindowId window_ = Quor::Platform::Host::NO_WINDOW;
    Quor::Platform::Host::GLContextId glContext_ = Quor::Platform::Host::NO_CONTEXT;
};

} // namespace QuorTest
