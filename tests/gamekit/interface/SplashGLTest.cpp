// The splash dialog on a real OpenGL context (SDL's offscreen driver, software rendering):
// the picture lands exactly inside the margin, the right way up, in its own colours also
// when a textured material is current.
#include "gamekit/interface/SplashDialog.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/Texture.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/io/Logger.h"

#include "tests/gamekit/interface/SplashPicture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"
#include "tests/support/InterfaceRenderContext.h"

#include <gtest/gtest.h>

#include <cstring>

namespace QuorTest {
namespace {

using namespace Quor::Interface;

class SplashGLTest : public EngineTest, protected GLWindow {
protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        EngineTest::SetUp();
        engine = Engine::createInstance(factory);
        theLogger.setLevel(3);
        ASSERT_TRUE(open(W, H));
        engine->setRenderContext(context);
        int32_t font = -1;
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("", 12));
        desktop = Desktop::create(nullptr, nullptr, window.get());
        desktop->getDesktopWindow()->setBackgroundVisible(false);
        writeSplashPicture(folder.path("Levels/Splash.bmp"));
    }
    void TearDown() override {
        desktop.reset();
        EngineTest::TearDown();
        close();
    }
    // The colour of the interface pixel (x, y), counted from the top-left corner.
    static Rgb at(int x, int y) { return rgbAt(x, H - 1 - y); }

    FakeMessageBox messages;
    RecordingFactory factory;
    Engine* engine = nullptr;
    Quor::Std::Ref<Desktop> desktop;
};

TEST_F(SplashGLTest, ThePictureFillsTheMarginsInsideTheRightWayUp) {
    auto* splash = new QuorGK::Interface::SplashDialog(desktop.get(), "Levels/Splash.bmp", "v1.0");
    desktop->getDesktopWindow()->addChild(splash, ParentWindow::FRONT);
    ASSERT_EQ(splash->getBounds(), rect(30, 20, 130, 100));
    // The scene behind the dialog leaves its textured material current, as a level does.
    Quor::Std::Ref<Quor::Image::SoftwareSurface> grey(
        new Quor::Image::SoftwareSurface(4, 4, Quor::Image::FORMAT_R8G8B8));
    std::memset(grey->getData(), 60, 4 * 4 * 3);
    Quor::Std::Ref<Quor::Graphics::FullMaterial> scene(new Quor::Graphics::FullMaterial);
    scene->editLayer(0).setTexture(Quor::Std::Ref<Quor::Graphics::Texture>(
        new Quor::Graphics::Texture(Quor::Graphics::Texture::DROP_LEVELS, grey)));
    glViewport(0, 0, W, H);
    context->clear();
    context->useMaterial(scene.get());
    desktop->render();
    context->useMaterial(nullptr);
    glFinish();

    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255},
        black{0, 0, 0};
    struct Probe {
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {
        // The picture's corners, 10 pixels in from the dialog's: (40, 30) to (119, 89), and
        // where its quarters meet; the caption lies over the lower right quarter.
        {40, 30, red},
        {119, 30, green},
        {40, 89, blue},
        {119, 89, white},
        {79, 59, red},
        {80, 59, green},
        {79, 60, blue},
        {80, 60, white},
        // The margin around it.
        {39, 30, black},
        {40, 29, black},
        {120, 30, black},
        {40, 90, black},
        {119, 90, black},
        {120, 89, black},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(nearColour(at(p.x, p.y), p.colour, 8)) << p.x << "," << p.y;
}

} // namespace
} // namespace QuorTest
