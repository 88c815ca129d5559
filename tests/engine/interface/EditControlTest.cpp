// The edit control on a running desktop: typed characters and BACKSPACE, the blinking caret
// of the focused field after its text, and a text longer than the field drawn cut.
#include "engine/interface/EditControl.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/Window.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

class EditControlTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 12));
        window = new Window(desktop, false);
        window->setBounds(rect(100, 100, 400, 300));
        root().addChild(window, ParentWindow::FRONT);
        field = new EditControl(desktop);
        field->setBounds(rect(20, 30, 120, 50));
        window->addControl(field);
        other = new StaticText(desktop, "Other");
        other->setBounds(rect(20, 80, 120, 100));
        window->addControl(other);
        frame();
    }
    // Frames until the engine clock's milliseconds reach the time.
    void runTo(uint32_t elapsed) {
        const uint32_t now = engine->getFrameClock().getElapsedMilliseconds();
        ASSERT_GE(elapsed, now);
        frame(elapsed - now);
        ASSERT_EQ(engine->getFrameClock().getElapsedMilliseconds(), elapsed);
    }
    // The caret among the last draws: the black two-triangle fill.
    const InterfaceRenderContext::Draw* caret() const {
        for (const auto& d : context->draws)
            if (d.mode == "TRIANGLES" && d.count == 6 && d.colour == Vector4f(0, 0, 0, 1))
                return &d;
        return nullptr;
    }
    int textWidth(const std::string& text) {
        Quor::TBoundingBox<2, int> b;
        context->getFontManager()->getTextBounds(text, Quor::Fonts::TextStyle(), b);
        return b.valid ? b.max[0] - b.min[0] : 0;
    }

    int32_t font = -1;
    Window* window = nullptr;
    EditControl* field = nullptr;
    StaticText* other = nullptr;
};

TEST_F(EditControlTest, TypedCharactersAreAppendedAndBackspaceTakesTheLastOne) {
    EXPECT_TRUE(field->isFrameVisible());
    EXPECT_TRUE(field->isFrameOnTop());
    click(130, 140); // the field becomes the window's focused control
    ASSERT_EQ(window->getFocusControl(), field);
    tap({&K::A});
    tap({&K::SHIFT, &K::B});
    tap({&K::N_7});
    EXPECT_EQ(field->getCurrentText(), "aB7");
    tap({&K::BACKSPACE});
    tap({&K::BACKSPACE});
    EXPECT_EQ(field->getCurrentText(), "a");
    // Each change places the text again, 3 pixels in from the left edge.
    EXPECT_EQ(field->getTextPosition()[0], 3 - field->getTextExtent().min[0]);

    // BACKSPACE counts as not used, whether it removed something or not.
    EXPECT_FALSE(field->onKeyPressed(ModifierMask(0), K::BACKSPACE));
    EXPECT_EQ(field->getCurrentText(), "");
    EXPECT_FALSE(field->onKeyPressed(ModifierMask(0), K::BACKSPACE));
    EXPECT_EQ(field->getCurrentText(), "");
    // Every character is taken, whatever it is.
    EXPECT_TRUE(field->onCharacter(ModifierMask(0), '\t'));
    EXPECT_EQ(field->getCurrentText(), "\t");

    // Another control pressed takes the keys.
    click(130, 190);
    EXPECT_EQ(window->getFocusControl(), other);
    tap({&K::C});
    EXPECT_EQ(field->getCurrentText(), "\t");
}

TEST_F(EditControlTest, BackspaceTakesAWholeCharacterOfAnyLength) {
    click(130, 140);
    // A name read from the settings: an accent, a kanji and an emoji, then a stray byte.
    field->setText("Zo\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80\xA9");
    const char* const after[] = {"Zo\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80",
                                 "Zo\xC3\xA9\xE6\xBC\xA2",
                                 "Zo\xC3\xA9",
                                 "Zo",
                                 "Z",
                                 ""};
    for (const char* text : after) {
        tap({&K::BACKSPACE});
        EXPECT_EQ(field->getCurrentText(), text);
    }
    // Typed text goes on after a character of any length.
    field->setText("\xE6\xBC\xA2");
    tap({&K::A});
    EXPECT_EQ(field->getCurrentText(), "\xE6\xBC\xA2"
                                       "a");
}

TEST_F(EditControlTest, TheFocusedFieldsCaretBlinksAfterItsText) {
    click(130, 140);
    field->setText("abc");
    const int base = static_cast<int>(engine->getFrameClock().getElapsedMilliseconds()) / 1024 + 1;
    struct Row {
        uint32_t at; // within a period of 1024 ms
        bool shown;
    };
    for (const Row& r : {Row{0, false}, Row{511, false}, Row{512, true}, Row{1023, true},
                         Row{1024, false}, Row{1536, true}}) {
        runTo(static_cast<uint32_t>(base * 1024) + r.at);
        draw();
        const auto* c = caret();
        EXPECT_EQ(c != nullptr, r.shown) << r.at;
        if (!c)
            continue;
        // 2 pixels wide and as high as the field, right after the text.
        float right = 0, bottom = 0;
        for (const Vector2f& v : c->vertices) {
            right = std::max(right, v[0]);
            bottom = std::max(bottom, v[1]);
        }
        EXPECT_EQ(right, 2.0f);
        EXPECT_EQ(bottom, 20.0f);
        // The desktop's half pixel to the right and the fill's to the left cancel out.
        EXPECT_FLOAT_EQ(
            c->view.at(0, 3),
            static_cast<float>(100 + 20 + field->getTextPosition()[0] + textWidth("abc")));
        EXPECT_FLOAT_EQ(c->view.at(1, 3), static_cast<float>(100 + 30) - 1.0f);
    }

    // Without the focus there is no caret at any time.
    click(130, 190);
    runTo(static_cast<uint32_t>((base + 2) * 1024) + 600);
    draw();
    EXPECT_EQ(caret(), nullptr);
}

TEST_F(EditControlTest, ATextLongerThanTheFieldIsDrawnCut) {
    field->setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    draw();
    const Glyphs glyphs = glyphsOf(context->draws);
    EXPECT_GT(glyphs.count, 0);
    EXPECT_LT(glyphs.count, 32);
    EXPECT_LE(glyphs.box.max[0], 100.0f + 120.0f + 3.0f);
}

} // namespace
} // namespace QuorTest
