// The interface on a real OpenGL context (SDL's offscreen driver, software rendering): a
// framed 100 x 20 window lands on exactly its pixels, the frame on the outermost ring of
// them, the background inside, nothing outside.
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/Window.h"
#include "engine/io/Logger.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"

#include "tests/support/FakeMessageBox.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Interface;

class FramedWindowGLTest : public ::testing::Test {
protected:
    static constexpr int W = 160, H = 64;

    void SetUp() override {
        using namespace Quor::Platform::Win32::Graphics::OpenGL;
        previousLevel = theLogger.getLevel();
        theLogger.setLevel(3);
        driver = Std::Ref<GraphicsDriver_Win32_OpenGL>(new GraphicsDriver_Win32_OpenGL);
        ASSERT_TRUE(driver->initialize());
        Std::Ref<Graphics::SystemWindow> made;
        driver->createSystemWindow(made, *driver->getAdapter(0),
                                   BoundingBox2i(Vector2i(0, 0), Vector2i(W, H)), false);
        window = made;
        driver->createRenderContext(context, window);
        window->setRenderContext(context.get());
        ASSERT_TRUE(context->initialize());
        desktop = Desktop::create(nullptr, nullptr, window.get());
    }
    void TearDown() override {
        desktop.reset();
        window.reset();
        context.reset();
        driver.reset();
        theLogger.setLevel(previousLevel);
    }

    // "R,G,B" of the interface pixel (x, y), counted from the top-left corner.
    static std::string pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    FakeMessageBox box;
    Std::Ref<Quor::Platform::Win32::Graphics::OpenGL::GraphicsDriver_Win32_OpenGL> driver;
    Std::Ref<Graphics::SystemWindow> window;
    Std::Ref<Graphics::RenderContext> context;
    Std::Ref<Desktop> desktop;
    int previousLevel = 4;
};

TEST_F(FramedWindowGLTest, AFramedWindowLandsOnItsExactPixels) {
    DesktopWindow& root = *desktop->getDesktopWindow();
    root.setBackgroundVisible(false);
    auto* framed = new Window(desktop.get(), false);
    framed->setBounds(BoundingBox2i(Vector2i(30, 20), Vector2i(130, 40))); // 100 x 20
    framed->setBackgroundColour(Colour(0.0f, 0.0f, 1.0f, 1.0f));
    framed->setFrameColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    root.addChild(framed, ParentWindow::FRONT);

    glViewport(0, 0, W, H);
    context->clear();
    desktop->render();
    glFinish();

    const std::string white = "255,255,255", blue = "0,0,255", black = "0,0,0";
    struct Probe {
        int x, y;
        const std::string& colour;
    };
    const Probe probes[] = {
        // The frame: the top and bottom rows, the left and right columns, corners included.
        {30, 20, white},
        {129, 20, white},
        {30, 39, white},
        {129, 39, white},
        {80, 20, white},
        {80, 39, white},
        {30, 30, white},
        {129, 30, white},
        // The background just inside it.
        {31, 21, blue},
        {128, 21, blue},
        {31, 38, blue},
        {128, 38, blue},
        {80, 30, blue},
        // Nothing just outside it.
        {29, 30, black},
        {130, 30, black},
        {80, 19, black},
        {80, 40, black},
        {29, 19, black},
        {130, 40, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
} // namespace QuorTest
