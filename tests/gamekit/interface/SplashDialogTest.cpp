// The splash dialog on a running engine with a recording context: its size from the
// picture and the margin, the caption in the lower right corner, the picture copied inside
// the margin after the background, and a picture that can't be loaded.
#include "gamekit/interface/SplashDialog.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/StaticText.h"

#include "tests/gamekit/interface/SplashPicture.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using QuorGK::Interface::SplashDialog;

class SplashDialogTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("", 12));
        engine->getInterfaceSubsystem()->setDefaultFont(font);
        writeSplashPicture(folder.path("Levels/Splash.bmp"));
    }
    Quor::TBoundingBox<2, int> captionBox(const std::string& caption, int width, int height) {
        Quor::TBoundingBox<2, int> b;
        context->getFontManager()->getTextBounds(caption, Quor::Fonts::TextStyle(font), b);
        b.translate(
            Vector2i(width - 20 - (b.max[0] - b.min[0]), height - 10 - (b.max[1] - b.min[1])));
        b.max[0] += 3; // room for the text control's margin before the text
        return b;
    }
    int32_t font = -1;
};

TEST_F(SplashDialogTest, ThePictureIsFramedByItsMarginWithTheCaptionAtTheLowerRight) {
    auto* splash = new SplashDialog(desktop, "Levels/Splash.bmp", "v1.0");
    ASSERT_NE(splash->getImage(), nullptr);
    EXPECT_EQ(splash->getImage()->getWidth(), 80u);
    EXPECT_EQ(splash->getBounds(), rect(0, 0, 100, 80));
    ASSERT_EQ(splash->getControlCount(), 1);
    auto* caption = dynamic_cast<StaticText*>(splash->getControls()[0]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getCurrentText(), "v1.0");
    EXPECT_EQ(caption->getBounds(), captionBox("v1.0", 100, 80));

    root().addChild(splash, ParentWindow::FRONT);
    EXPECT_EQ(splash->getBounds(), rect(350, 260, 450, 340)) << "centred";
    context->pixelDraws.clear();
    draw();
    ASSERT_EQ(context->pixelDraws.size(), 1u);
    const auto& pixels = context->pixelDraws[0];
    EXPECT_EQ(pixels.size, Vector2i(80, 60));
    EXPECT_EQ(pixels.position, Vector2i(10, 10));
    // In the dialog's coordinates, half a pixel up and left of the lines' grid: on the
    // pixels' edges.
    EXPECT_FLOAT_EQ(pixels.view.at(0, 3), 350.0f);
    EXPECT_FLOAT_EQ(pixels.view.at(1, 3), 259.0f);
    // Right after the dialog's background, before the caption's glyphs.
    ASSERT_GT(pixels.drawsBefore, 0u);
    const auto& background = context->draws[pixels.drawsBefore - 1];
    EXPECT_EQ(background.mode, "TRIANGLES");
    EXPECT_EQ(background.colour, Vector4f(0, 0, 0, 0.6f));
    int glyphsAfter = 0;
    for (size_t i = pixels.drawsBefore; i < context->draws.size(); ++i)
        glyphsAfter += QuorTest::glyphQuads(context->draws[i]);
    EXPECT_EQ(glyphsAfter, 4) << "v1.0";
}

TEST_F(SplashDialogTest, APictureThatCantBeLoadedLeavesTheFrameAndTheCaption) {
    writeFile(folder.path("Levels/Broken.bmp"), "BM not a picture");
    for (const char* file : {"Levels/Missing.bmp", "Levels/Broken.bmp"}) {
        LogCapture log;
        auto* splash = new SplashDialog(desktop, file, "v1.0");
        EXPECT_EQ(splash->getImage(), nullptr) << file;
        EXPECT_EQ(splash->getBounds(), rect(0, 0, 20, 20)) << file;
        EXPECT_EQ(dynamic_cast<StaticText*>(splash->getControls()[0])->getBounds(),
                  captionBox("v1.0", 20, 20))
            << file;
        EXPECT_TRUE(log.hasLine(std::string("Couldn't load splash image ") + file)) << log.text;
        root().addChild(splash, ParentWindow::FRONT);
        context->pixelDraws.clear();
        draw();
        EXPECT_TRUE(context->pixelDraws.empty()) << file;
        splash->destroy();
    }
}

TEST_F(SplashDialogTest, WithoutACaptionNothingIsWritten) {
    auto* splash = new SplashDialog(desktop, "Levels/Splash.bmp", "");
    ASSERT_EQ(splash->getControlCount(), 1);
    EXPECT_FALSE(splash->getControls()[0]->getBounds().valid);
    root().addChild(splash, ParentWindow::FRONT);
    draw();
    EXPECT_EQ(context->pixelDraws.size(), 1u);
}

} // namespace
} // namespace QuorTest
