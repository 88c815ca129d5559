// The application loads the interface's default font at start-up through the font manager
// of its window's render context; in developer mode the frame-rate text brings its own.
#include <gtest/gtest.h>

#include "engine/base/BasicAppWindow.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/fonts/Font.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/FrameRateText.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMessageBox.h"

using namespace Quor;
using namespace Quor::Fonts;

namespace {

// A global, because the engine makes the application through a plain function that takes no
// settings. SetUp puts it back to true, so a test that clears it doesn't affect the next.
bool giveDefaultFont = true;

class FontApplication : public Base::BasicApplication {
public:
    FontApplication() : BasicApplication("Fonts") {}
    bool getDefaultFont(FontKey& key) override {
        // The key arrives with an empty name and size 12, which the base class may then fill in.
        EXPECT_EQ(key.name, "");
        EXPECT_EQ(key.size, 12u);
        // When the switch is off the base class isn't called at all: the key keeps its empty name
        // and false reports that there is no default.
        return giveDefaultFont && BasicApplication::getDefaultFont(key);
    }
    static Base::Application* make() { return new FontApplication; }
};

class DefaultFontTest : public QuorTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        giveDefaultFont = true;
        // Must precede createInstance, since the engine builds its application there.
        Engine::setApplicationMaker(&FontApplication::make);
    }
    Engine* start(bool devMode) {
        // The settings file has to exist before the engine is created for developer mode to take
        // effect.
        QuorTest::writeFile("Quor.ini", devMode ? "engine.devmode = true\n" : "");
        DefaultEngineSubsystemFactory factory;
        return Engine::createInstance(factory);
    }
    QuorTest::FakeMessageBox messages;
};

} // namespace

TEST_F(DefaultFontTest, TheInterfaceGetsTheDefaultFontsId) {
    Engine* engine = start(false);
    ASSERT_NE(engine->getRenderContext(), nullptr);
    FontManager& fonts = *engine->getRenderContext()->getFontManager();
    const int32_t id = engine->getInterfaceSubsystem()->getDefaultFont();
    // The id -1 stands for no font; the next test expects exactly that value.
    ASSERT_NE(id, -1);
    EXPECT_EQ(fonts.getFontCount(), 1u);
    const FontKey& key = fonts.getFont(id).getKey();
    EXPECT_EQ(key.name, "Verdana");
    EXPECT_EQ(key.size, 12u);
    EXPECT_EQ(key.outline, 0u);
    EXPECT_FALSE(key.flagA || key.flagB || key.flagC);
}

TEST_F(DefaultFontTest, WithoutADefaultKeyNothingIsLoaded) {
    giveDefaultFont = false;
    Engine* engine = start(false);
    EXPECT_EQ(engine->getInterfaceSubsystem()->getDefaultFont(), -1);
    EXPECT_EQ(engine->getRenderContext()->getFontManager()->getFontCount(), 0u);
}

TEST_F(DefaultFontTest, TheFrameRateTextDrawsInItsOwnFont) {
    Engine* engine = start(true);
    auto* app = dynamic_cast<Base::BasicApplication*>(engine->getApplication());
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->getAppWindow(), nullptr);
    Interface::FrameRateText* text = nullptr;
    // The text is found by its type among the window's controls, as the test has no other handle
    // on it.
    for (Interface::Control* control : app->getAppWindow()->getControls())
        if (auto* found = dynamic_cast<Interface::FrameRateText*>(control))
            text = found;
    ASSERT_NE(text, nullptr);
    FontManager& fonts = *engine->getRenderContext()->getFontManager();
    // Two fonts: the interface's default and the text's own. The ids must differ, or the text
    // would be drawing in the default font.
    EXPECT_EQ(fonts.getFontCount(), 2u);
    const Font& font = fonts.getFont(text->getTextStyle().getFont());
    EXPECT_NE(font.getId(), engine->getInterfaceSubsystem()->getDefaultFont());
    EXPECT_EQ(font.getKey().name, "Garamond");
    EXPECT_EQ(font.getKey().size, 24u);
    EXPECT_TRUE(font.getKey().flagA);
    // Its bounds are at least one line of that font high, so the text fits and is drawn; it
    // sits in the top-right corner of the 800-pixel-wide window.
    const TBoundingBox<2, int>& bounds = text->getBounds();
    // The box is 68 pixels wide, from x = 732 to the right edge at 800.
    EXPECT_EQ(bounds.min, Vector2i(800 - 68, 0));
    EXPECT_EQ(bounds.max[0], 800);
    EXPECT_EQ(bounds.max[1], font.getVariant(0).getHeight());
    // Drawing must finish without raising a message box.
    text->render();
    EXPECT_TRUE(messages.texts.empty());
}
