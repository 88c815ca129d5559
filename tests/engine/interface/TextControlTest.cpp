// The text controls: the least height of one font line, where the text goes, the cut of a
// text longer than its control, the darkened text of a disabled control, a static text's
// press, a dynamic text's frame-to-frame text, the frame-rate text, the tool tip's colours,
// and the text alignments on their own. Measured with the real font manager.
#include "engine/fonts/Font.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/Alignment.h"
#include "engine/interface/DynamicText.h"
#include "engine/interface/FrameRateText.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextAlignment.h"
#include "engine/interface/ToolTip.h"

#include "tests/engine/interface/DesktopFixture.h"
#include "tests/engine/interface/Probes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Quor::Fonts::FontKey;
using Quor::Fonts::TextStyle;
using Range = TextAlignment::Range;

// Alignments work on one axis at a time, so both ends are vectors of one component. The length is
// max - min: range(0, 10) is 10 long.
Range range(int min, int max) { return Range(TVectorN<1, int>(min), TVectorN<1, int>(max)); }

TEST(TextAlignment, MovesTheItemAndKeepsItsLength) {
    const CenterText centre;
    // The flag picks the side: false puts the item at the container's start, true at its end.
    const JustifyText left(false), right(true);
    struct Case {
        const char* name;
        const TextAlignment& alignment;
        Range item;
        Range container;
        int min; // where the item starts
    };
    // The container is 30 long. An item of 10 leaves 20 spare, half of it in front: 100 + 10 =
    // 110. An item of 11 leaves 19, so 9 go in front and 10 behind. An item of 40 has -10 to spare
    // and starts at 95, sticking out by 5 at both ends. Justified items keep 3 from their side:
    // 100 + 3 = 103, and 130 - 3 - 10 = 117. Where the item lay before plays no part.
    const Case cases[] = {
        {"centred", centre, range(0, 10), range(100, 130), 110},
        {"centred, odd spare: the pixel goes after it", centre, range(0, 11), range(100, 130), 109},
        {"centred, longer than the container", centre, range(0, 40), range(100, 130), 95},
        {"left, 3 in", left, range(50, 60), range(100, 130), 103},
        {"right, 3 in", right, range(50, 60), range(100, 130), 117},
    };
    for (const Case& c : cases) {
        // align moves its argument in place, so a copy is passed and the case keeps the length to
        // compare with.
        Range item = c.item;
        c.alignment.align(item, c.container);
        EXPECT_EQ(item.min[0], c.min) << c.name;
        EXPECT_EQ(item.max[0] - item.min[0], c.item.max[0] - c.item.min[0]) << c.name;
    }
    Range invalid; // moving nothing changes nothing
    left.align(invalid, range(100, 130));
    EXPECT_FALSE(invalid.valid);
}

TEST(TextAlignment, ABoxIsAlignedOnOneAxisOnlyWhenBothBoxesAreValid) {
    TBoundingBox<2, int> text = rect(0, 0, 20, 10);
    // Axis 1 is the vertical one: 30 high less 10 leaves 20, so the box starts at 200 + 10 = 210.
    // Its horizontal extent stays at 0 to 20, although the container starts at 100.
    EXPECT_TRUE(alignBoxOnAxis(text, rect(100, 200, 150, 230), CenterText(), 1));
    EXPECT_EQ(text, rect(0, 210, 20, 220));
    EXPECT_FALSE(alignBoxOnAxis(text, TBoundingBox<2, int>(), CenterText(), 0));
    TBoundingBox<2, int> none;
    EXPECT_FALSE(alignBoxOnAxis(none, rect(100, 200, 150, 230), CenterText(), 0));
    // Neither refused call has moved the box: it still lies where the first call put it.
    EXPECT_EQ(text, rect(0, 210, 20, 220));
}

class TextControlTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        context->getFontManager()->loadFont(font, FontKey("Verdana", 12));
        context->getFontManager()->loadFont(bigFont, FontKey("Verdana", 24));
        // Heights are measured from the loaded fonts, so the expected bounds below hold for
        // whatever metrics these have.
        line = fonts().getFont(font).getVariant(0).getHeight();
        bigLine = fonts().getFont(bigFont).getVariant(0).getHeight();
        // If both lines were equally high, the test that changes to the larger font could not show
        // any growth.
        ASSERT_LT(line, bigLine);
    }
    Quor::Fonts::FontManager& fonts() const { return *context->getFontManager(); }

    // The bounds are set before the text joins the root. Inside this fixture the name hides the
    // free text() that formats a vector.
    StaticText* text(const std::string& shown, const TBoundingBox<2, int>& bounds) {
        auto* t = new StaticText(desktop.get(), shown);
        t->setBounds(bounds);
        root().addControl(t);
        return t;
    }

    // Handles that loadFont fills in during SetUp; -1 stands until then.
    int32_t font = -1, bigFont = -1;
    int line = 0, bigLine = 0;
};

TEST_F(TextControlTest, IsAtLeastOneLineOfItsFontHigh) {
    struct Case {
        const char* name;
        TBoundingBox<2, int> asked;
        int maxY;
    };
    // Only the lower edge may move, the top staying at 20. An asked height of 2 or 0 becomes one
    // line, while a line plus 7 is left alone.
    const Case cases[] = {
        {"lower: stretched down", rect(10, 20, 100, 22), 20 + line},
        {"exactly a line", rect(10, 20, 100, 20 + line), 20 + line},
        {"higher: kept", rect(10, 20, 100, 20 + line + 7), 20 + line + 7},
        {"empty: stretched", rect(10, 20, 100, 20), 20 + line},
    };
    for (const Case& c : cases) {
        // The control is never added to the root or drawn, so the least height has to be applied
        // by setBounds itself.
        StaticText t(desktop.get(), "Zozizo");
        t.setBounds(c.asked);
        EXPECT_EQ(t.getBounds(), rect(10, 20, 100, c.maxY)) << c.name;
    }
    StaticText t(desktop.get(), "Zozizo");
    // Invalid bounds stay invalid; the least height does not turn them into a box.
    t.setBounds(TBoundingBox<2, int>());
    EXPECT_FALSE(t.getBounds().valid);

    // A larger font makes it grow to its line.
    t.setBounds(rect(10, 20, 100, 22));
    // A copy of the style is changed and handed back. setTextStyle must then apply the least
    // height again, as no setBounds follows: the bottom goes from 20 + line to 20 + bigLine.
    TextStyle big = t.getTextStyle();
    big.setFont(bigFont);
    t.setTextStyle(big);
    EXPECT_EQ(t.getBounds(), rect(10, 20, 100, 20 + bigLine));
}

TEST_F(TextControlTest, StartsItsTextThreePixelsInAndCentresItsLineWithTheSparePixelBelow) {
    StaticText* t = text("Durirara", rect(10, 10, 300, 10 + line + 5));
    // The place is relative to the control's own corner. Of the 5 spare pixels 2 go above the line
    // and 3 below.
    EXPECT_EQ(t->getTextPosition(), Vector2i(3, 2));
    draw();
    const Glyphs glyphs = glyphsOf(context->draws);
    ASSERT_EQ(glyphs.count, 8);
    EXPECT_NEAR(glyphs.box.min[0], 13.0f, 0.01f); // the first glyph's image at the text's place
    // On the desktop the text starts at (10 + 3, 10 + 2) = (13, 12), and its glyphs stay within
    // one line from there.
    EXPECT_TRUE(inside(glyphs, rect(13, 12, 300, 12 + line)));

    // The place follows the bounds.
    t->setBounds(rect(40, 10, 300, 10 + line + 9));
    // With 9 pixels to spare, 4 go above. Moving the control from x = 10 to 40 leaves the 3 as it
    // was, because the place is relative.
    EXPECT_EQ(t->getTextPosition(), Vector2i(3, 4));
}

TEST_F(TextControlTest, ATextLongerThanItsControlIsCutAndNeverDrawnPastItsBounds) {
    const std::string shown = "Throwing styles: Real Mouse, Arcade";
    int cut = 0;
    // Each width from 8 to 260 is tried, so a cut falling at any point within a glyph is met, not
    // just a few chosen ones.
    for (int width = 8; width <= 260; ++width) {
        StaticText* t = text(shown, rect(10, 10, 10 + width, 10 + line));
        draw();
        const Glyphs glyphs = glyphsOf(context->draws);
        // A control too narrow for a single glyph may draw none, and then there is no box to
        // compare.
        EXPECT_TRUE(glyphs.count == 0 || inside(glyphs, t->getBounds()))
            << "width " << width << ": to " << glyphs.box.max[0] << ", " << glyphs.box.max[1];
        // Counts the widths at which some glyphs show but not all; the comparison adds 1 or 0.
        cut += glyphs.count > 0 && glyphs.count < 31; // 31 glyphs besides the spaces
        // Removed before the next width, so that its glyphs are not counted with those of the next
        // text.
        t->destroy();
    }
    // Without this the loop would also pass if the text were drawn whole or not at all.
    EXPECT_GT(cut, 100);
    // 390 pixels are enough for the whole text, which confirms the 31 used above.
    text(shown, rect(10, 10, 400, 10 + line));
    draw();
    EXPECT_EQ(glyphsOf(context->draws).count, 31);
}

TEST_F(TextControlTest, DrawsItsTextAtAQuarterOfItsBrightnessWhileDisabled) {
    StaticText* t = text("Hard", rect(10, 10, 200, 40));
    TextStyle style(font);
    style.setColor(Vector4f(1.0f, 0.8f, 0.4f, 0.5f));
    t->setTextStyle(style);
    struct Case {
        bool enabled;
        Vector4f colour;
    };
    // Disabling scales red, green and blue by a quarter, 0.8 becoming 0.2, and leaves the alpha at
    // 0.5.
    for (const Case& c : {Case{true, Vector4f(1.0f, 0.8f, 0.4f, 0.5f)},
                          Case{false, Vector4f(0.25f, 0.2f, 0.1f, 0.5f)}}) {
        t->setEnabled(c.enabled);
        draw();
        const Glyphs glyphs = glyphsOf(context->draws);
        EXPECT_EQ(glyphs.count, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(glyphs.colour[i], c.colour[i]) << c.enabled << " " << i;
    }
    // The control is still disabled here, so the darkening belongs to the drawing and is not
    // written back into the style.
    EXPECT_EQ(t->getTextStyle().getColor(), Vector4f(1.0f, 0.8f, 0.4f, 0.5f)); // kept
}

TEST_F(TextControlTest, AToolTipIsBlackWhateverStyleItIsGivenAndKeepsTheAlpha) {
    ToolTip tip(desktop.get(), "Throws harder");
    EXPECT_EQ(tip.getTextStyle().getColor(), Vector4f(0, 0, 0, 1));
    TextStyle red(font);
    red.setColor(Vector4f(1.0f, 0.0f, 0.0f, 0.5f));
    tip.setTextStyle(red);
    // Only the colour part is replaced: red turns black, while the alpha of 0.5 and the font come
    // from the given style.
    EXPECT_EQ(tip.getTextStyle().getColor(), Vector4f(0, 0, 0, 0.5f));
    EXPECT_EQ(tip.getTextStyle().getFont(), font);
    EXPECT_TRUE(tip.isBackgroundVisible());
    EXPECT_EQ(tip.getBackgroundColour(), Vector4f(1, 1, 1, 1));
    EXPECT_TRUE(tip.isFrameVisible());
    EXPECT_EQ(tip.getFrameColour(), Vector4f(0, 0, 0, 0));
}

// A text that counts how often it was asked.
class Counter : public DynamicText {
public:
    explicit Counter(Desktop* desktop) : Component(desktop), DynamicText(desktop) {}
    // Each call yields a new text, so the number shown tells how many times the text was asked
    // for; a second request within one draw would skip a number.
    void getText(std::string& out) override { out = "frame " + std::to_string(++asked); }
    int asked = 0;
};

TEST_F(TextControlTest, ADynamicTextShowsWhatItIsGivenAtEachDraw) {
    auto* counter = new Counter(desktop.get());
    counter->setBounds(rect(10, 10, 300, 40));
    root().addControl(counter);
    // Nothing has been drawn yet, so getText has not been called and the text is still empty.
    EXPECT_EQ(counter->getCurrentText(), "");
    draw();
    EXPECT_EQ(counter->getCurrentText(), "frame 1");
    // The width of "frame 1", kept to compare with the longer text later.
    const int first = counter->getTextExtent().max[0] - counter->getTextExtent().min[0];
    for (int i = 0; i < 9; ++i)
        draw();
    EXPECT_EQ(counter->getCurrentText(), "frame 10");
    // "frame 10" has one character more, so the extent must be measured anew when the text
    // changes, not kept from the first draw.
    EXPECT_GT(counter->getTextExtent().max[0] - counter->getTextExtent().min[0], first);
    // Five letters and two digits; the space has no glyph.
    EXPECT_EQ(glyphsOf(context->draws).count, 7);
}

class TextInput : public InterfaceEngineTest {
protected:
    Log log;
};

// A press of any button on an enabled static text tells its observers once and is used up;
// disabled, it is used up silently. The control under it hears only what it left.
TEST_F(TextInput, AStaticTextReportsEachPressOnItWhileEnabled) {
    struct Case {
        int button;
        bool enabled;
        int changes;
    };
    const Case cases[] = {{0, true, 1}, {1, true, 1}, {2, true, 1}, {0, false, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        auto* t = new StaticText(desktop, "Official");
        t->setBounds(rect(100, 100, 300, 130));
        t->setEnabled(c.enabled);
        root().addControl(t);
        // Added after the static text and covering the same area, it lies beneath and gets only
        // the events the text does not use up.
        auto* under = new LoggedControl(log, "under", desktop);
        under->setBounds(rect(100, 100, 300, 130));
        root().addControl(under);
        struct Changes : Quor::Std::Observer {
            // Events other than 0 pass uncounted.
            void notify(Quor::Std::Subject*, int event) override { count += event == 0; }
            int count = 0;
        } changes;
        t->attach(&changes);
        mouse(150, 110);
        frame();
        // Drops whatever the setup and the mouse movement wrote, leaving only the press and the
        // release to compare.
        log.clear();
        button(c.button, true);
        frame();
        button(c.button, false);
        frame(); // a release is no press
        EXPECT_EQ(changes.count, c.changes) << c.button << " " << c.enabled;
        // The missing "down" line shows that the text used up the press, even while disabled; the
        // release goes through to the control beneath.
        EXPECT_EQ(log, Log{"under button " + std::to_string(c.button) + " up 150,110"})
            << c.button << " " << c.enabled;
        // The observer lives on the stack of this pass, so it is detached before the text is
        // destroyed and before it goes out of scope itself.
        t->detach(&changes);
        t->destroy();
        under->destroy();
        // Moves the pointer off the area, so that the next case starts with a fresh movement onto
        // its own controls.
        mouse(500, 500);
        frame();
    }
}

TEST_F(TextInput, TheFrameRateShowsInTheTopRightCornerInItsOwnFont) {
    int32_t verdana = -1;
    // Another font is loaded first, so a control that merely took the first loaded font would fail
    // the name check below.
    context->getFontManager()->loadFont(verdana, FontKey("Verdana", 12));
    auto* rate = new FrameRateText(desktop, Vector2i(0, 0));
    // The alignments, not the (0, 0) given at construction, decide the place: the right end across
    // and the top down.
    rate->setHorizontalAlignment(&Alignment::MAX);
    rate->setVerticalAlignment(&Alignment::MIN);
    root().addControl(rate);
    const auto& garamond = context->getFontManager()->getFont(rate->getTextStyle().getFont());
    EXPECT_EQ(garamond.getKey().name, "Garamond");
    EXPECT_EQ(garamond.getKey().size, 24u);
    EXPECT_TRUE(garamond.getKey().flagA);
    // The box is 800 - 732 = 68 wide and one line of its own font high.
    EXPECT_EQ(rate->getBounds(), rect(732, 0, 800, garamond.getVariant(0).getHeight()));
    // 1000 / 16 is 62.5, exactly between two whole numbers; rounding to even gives 62, where
    // rounding up would give 63.
    for (int i = 0; i < 10; ++i)
        frame(16); // 62.5 frames a second, rounded to even
    draw();
    EXPECT_EQ(rate->getCurrentText(), "62fps");
    const Glyphs glyphs = glyphsOf(context->draws);
    EXPECT_EQ(glyphs.count, 5) << "every character of \"62fps\" shows";
    EXPECT_TRUE(inside(glyphs, rate->getBounds()));
}

} // namespace
} // namespace QuorTest
