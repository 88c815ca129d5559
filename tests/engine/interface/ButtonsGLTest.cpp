// Buttons on a real OpenGL context (the engine on SDL's offscreen driver, software
// rendering): a text button's label lands inside it, and a radio button's ring and dot show
// where the geometry subsystem's disks are drawn.
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/TextButton.h"
#include "engine/io/Logger.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace QuorTest {
namespace {

using namespace Quor::Interface;

class ButtonsGLTest : public ::testing::Test {
protected:
    static constexpr int W = 200, H = 100;

    void SetUp() override {
        writeFile("Quor.ini",
                  "engine.loglevel = 2\ngraphics.size.x = 200\ngraphics.size.y = 100\n");
        Engine::setApplicationMaker(nullptr);
        engine = Engine::createInstance(factory);
        theLogger.setLevel(2);
        ASSERT_NE(engine->getWindow(), nullptr);
        desktop = engine->getWindow()->getDesktop();
        ASSERT_NE(desktop, nullptr);
        desktop->getDesktopWindow()->setBackgroundVisible(false);
        int32_t font = -1;
        engine->getRenderContext()->getFontManager()->loadFont(font,
                                                               Quor::Fonts::FontKey("Verdana", 18));
    }
    void TearDown() override {
        Engine::destroyInstance();
        theLogger.setLevel(4);
    }
    // The interface drawn on black.
    void draw() {
        glViewport(0, 0, W, H);
        engine->getRenderContext()->clear();
        desktop->render();
        glFinish();
    }
    // The interface pixel (x, y), counted from the top-left corner.
    static Rgb at(int x, int y) { return rgbAt(x, H - 1 - y); }
    static bool white(const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

    TempDir folder;
    FakeMessageBox messages;
    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Desktop* desktop = nullptr;
};

TEST_F(ButtonsGLTest, ATextButtonsLabelLiesInsideIt) {
    auto* ok = new TextButton(desktop);
    ok->setBounds(rect(40, 30, 120, 60));
    ok->setLabel("OK");
    desktop->getDesktopWindow()->addControl(ok);
    draw();
    int label = 0, outside = 0;
    int minX = W, maxX = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!white(at(x, y)))
                continue;
            const bool inFace = x > 40 && x < 119 && y > 30 && y < 59; // inside the bevel
            label += inFace;
            outside += !inFace;
            if (inFace) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    EXPECT_GE(label, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_LE(std::abs((minX - 40) - (119 - maxX)), 2); // about the middle
    // The face is the button's grey, the bevel light above and dark below.
    EXPECT_TRUE(nearColour(at(45, 35), {128, 128, 128}, 2));
    EXPECT_TRUE(nearColour(at(80, 30), {191, 191, 191}, 2));
    EXPECT_TRUE(nearColour(at(80, 59), {64, 64, 64}, 2));
    EXPECT_TRUE(nearColour(at(80, 61), {0, 0, 0}, 0));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ButtonsGLTest, ARadioButtonShowsItsRingAndWhenCheckedItsDot) {
    auto* radio = new RadioButton(desktop, Vector2i(50, 40), Quor::Std::Ref<RadioGroup>());
    desktop->getDesktopWindow()->addControl(radio);
    // Around the middle (55.5, 45.5): the ring between 5.35 and 6.15, the dot within 3.25.
    struct Probe {
        int x, y;
        bool ring, dot;
    };
    const Probe probes[] = {
        {61, 45, true, false},  {50, 45, true, false},  {55, 40, true, false},
        {55, 51, true, false},  {55, 45, false, true},  {56, 46, false, true},
        {53, 45, false, true},  {59, 45, false, false}, {55, 41, false, false},
        {68, 45, false, false},
    };
    for (bool checked : {false, true}) {
        radio->setChecked(checked);
        draw();
        for (const Probe& p : probes)
            EXPECT_EQ(white(at(p.x, p.y)), p.ring || (checked && p.dot))
                << p.x << "," << p.y << (checked ? " checked" : "");
    }
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
} // namespace QuorTest
