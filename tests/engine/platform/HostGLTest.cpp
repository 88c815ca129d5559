// OpenGL contexts of the SDL host on the offscreen driver (software rendering).
#include "engine/platform/host/Video.h"

#include <GL/gl.h>
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace Quor::Platform::Host;

namespace {

// Answers true to whatever it is sent. The answer to Create matters, since a handler that returns
// false there stops the window from being made.
class NullHandler : public MessageHandler {
public:
    bool onMessage(const Message&) override { return true; }
};

} // namespace

TEST(HostGL, AContextIsMadeWithoutBecomingCurrentAndDrawsIntoItsWindow) {
    NullHandler handler;
    WindowSpec spec;
    spec.width = 64;
    spec.height = 48;
    WindowId window = theVideo().createWindow(spec, &handler);
    ASSERT_NE(window, NO_WINDOW) << SDL_GetError();
    // The format is chosen before the context is created, and a refused request follows it, so the
    // context below is also made after a failed call.
    EXPECT_TRUE(theVideo().setPixelFormat(window, PixelFormat{true, 24, 16, true}));
    EXPECT_FALSE(theVideo().setPixelFormat(window, PixelFormat{false, 8, 16, true}))
        << "colour index can't be had";

    GLContextId context = theVideo().createGLContext(window);
    ASSERT_NE(context, NO_CONTEXT) << SDL_GetError();
    // SDL and the host each keep their own idea of the current context, so both are asked here and
    // after later changes.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(theVideo().currentGLContext(), NO_CONTEXT);

    ASSERT_TRUE(theVideo().makeCurrent(window, context));
    EXPECT_EQ(theVideo().currentGLContext(), context);
    // glGetString gives null without a current context, so this must come after makeCurrent.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::strstr(version, "Compatibility"), nullptr) << version;
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    EXPECT_NE(theVideo().glProcAddress("glActiveTextureARB"), nullptr);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The pixel is read before the swap, because the back buffer's contents are undefined
    // afterwards.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_TRUE(theVideo().swapBuffers(window));

    EXPECT_TRUE(theVideo().makeCurrent(NO_WINDOW, NO_CONTEXT));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(theVideo().currentGLContext(), NO_CONTEXT);
    EXPECT_FALSE(theVideo().makeCurrent(NO_WINDOW, context)) << "a context needs a window";
    // An id that was not handed out here is refused even with a good window.
    EXPECT_FALSE(theVideo().makeCurrent(window, context + 100));

    // Made current again so that the deletion below hits a context in use.
    ASSERT_TRUE(theVideo().makeCurrent(window, context));
    EXPECT_TRUE(theVideo().deleteGLContext(context));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "a deleted context is no longer current";
    EXPECT_FALSE(theVideo().deleteGLContext(context));

    // A new context never takes a deleted one's id, whatever SDL hands out.
    GLContextId again = theVideo().createGLContext(window);
    ASSERT_TRUE(theVideo().makeCurrent(window, again));
    EXPECT_NE(again, context);
    EXPECT_EQ(theVideo().currentGLContext(), again);
    EXPECT_TRUE(theVideo().deleteGLContext(again));
    theVideo().destroyWindow(window);
}
