// The buttons: the click as a state machine of presses and releases over and off the
// button, the bevel and its sunken look, a text button's label, the state buttons' fixed
// size, toggles, checks and radio groups, and their colours. Driven through the desktop on
// a running engine with the scripted devices.
#include "engine/fonts/Font.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/Checkbox.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/RadioGroup.h"
#include "engine/interface/TextButton.h"

#include "tests/engine/interface/FakeDisks.h"
#include "tests/engine/interface/Probes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Quor::Std::Ref;

// Counts its clicks and writes down every answer it gives.
template <class Base>
class Counted : public Base {
public:
    // Component is a virtual base, so the most derived class has to construct it, and that is this
    // template; the desktop is therefore passed both to it and to Base.
    template <class... A>
    explicit Counted(Desktop* desktop, A... a) : Component(desktop), Base(desktop, a...) {}
    // The button's own handler decides first and its answer is stored unchanged. A button event
    // that goes elsewhere adds no entry, so the length of the list also tells how many events
    // arrived.
    bool onMouseButton(const Quor::Input::MouseButtonEvent& event) override {
        const bool handled = Base::onMouseButton(event);
        answers.push_back(handled);
        return handled;
    }
    // Counts on top of the button's own onClick, which still has to run so that the button under
    // test behaves as it would without the wrapper.
    void onClick() override {
        ++clicks;
        Base::onClick();
    }
    int clicks = 0;
    std::vector<bool> answers;
};

// Event 0 from the subjects it watches.
struct Changes : Quor::Std::Observer {
    // The comparison adds 1 for event 0 and nothing for another event.
    void notify(Quor::Std::Subject*, int event) override { count += event == 0; }
    int count = 0;
};

class ButtonTest : public InterfaceEngineTest {
protected:
    // The hook is in place before the base SetUp runs, so geometry requested from then on is a
    // FakeDisks, and the assignment inside it keeps the newest one for the tests to read.
    void SetUp() override {
        factory.makeGeometry = [this] { return disks = new FakeDisks; };
        InterfaceEngineTest::SetUp();
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 18));
    }
    // Builds the control on the fixture's desktop and puts it in the root window, where the
    // scripted mouse can reach it. The arguments after the desktop are passed by value to the
    // constructor.
    template <class T, class... A>
    T* add(A... a) {
        T* made = new T(desktop, a...);
        root().addControl(made);
        return made;
    }
    // The mouse at (x, y) with the left and right buttons as given, for one frame.
    void step(int x, int y, bool left, bool right) {
        // Position and buttons are set before the one frame that delivers them, so a press counts
        // at the new position. Both buttons are stated every time; one that keeps its value causes
        // no event, which is why a plain press and release gives two answers, not four.
        mouse(x, y);
        button(0, left);
        button(1, right);
        frame();
    }

    FakeDisks* disks = nullptr;
    int32_t font = -1;
};

// Inside (120, 110) and outside (300, 300) of a button at (100, 100)-(180, 130).
TEST_F(ButtonTest, ClicksOnALeftPressAndReleaseOverIt) {
    struct Step {
        bool in, left, right;
    };
    // The answers list one entry per button event that reached the button. The two flags come last
    // with defaults, so that the ordinary cases can leave them out.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        std::vector<bool> answers;
        bool clickOnPress = false;
        bool enabled = true;
    };
    // A held button also gets events from outside its bounds, so a release off it is still
    // answered. In the cancelling case the left press answers true and the right press off the
    // button answers false and ends the hold. The right release then reaches nobody, and the left
    // release back over the button answers true without a click: true, false, true. A disabled
    // button still answers true to both events but does not click.
    const Case cases[] = {
        {"press and release over it", {{true, true, false}, {true, false, false}}, 1, {true, true}},
        {"release off it",
         {{true, true, false}, {false, true, false}, {false, false, false}},
         0,
         {true, true}},
        {"off it and back before the release",
         {{true, true, false}, {false, true, false}, {true, true, false}, {true, false, false}},
         1,
         {true, true}},
        {"a release without a press",
         {{false, true, false}, {true, true, false}, {true, false, false}},
         0,
         {true}},
        {"the right button", {{true, false, true}, {true, false, false}}, 0, {true, true}},
        {"the right button over the held button is ignored",
         {{true, true, false}, {true, true, true}, {true, true, false}, {true, false, false}},
         1,
         {true, true, true, true}},
        {"the right button off the held button cancels",
         {{true, true, false},
          {false, true, false},
          {false, true, true},
          {false, true, false},
          {true, true, false},
          {true, false, false}},
         0,
         {true, false, true}},
        {"clicking on the press",
         {{true, true, false}, {true, false, false}},
         1,
         {true, true},
         true},
        {"disabled", {{true, true, false}, {true, false, false}}, 0, {true, true}, false, false},
    };
    for (const Case& c : cases) {
        auto* b = add<Counted<Button>>();
        b->setBounds(rect(100, 100, 180, 130));
        b->setClickOnPress(c.clickOnPress);
        b->setEnabled(c.enabled);
        Changes changes;
        b->attach(&changes);
        // Parks the cursor off the button with both mouse buttons up, so the first step of each
        // case is a real change whatever the case before it did.
        step(300, 300, false, false);
        // Taken after the first step only. With clickOnPress it must be 1 already, and since the
        // total is also 1, the release adds no second click.
        int clicksAfterPress = -1;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            step(s.in ? 120 : 300, s.in ? 110 : 300, s.left, s.right);
            if (i == 0)
                clicksAfterPress = b->clicks;
        }
        EXPECT_EQ(b->clicks, c.clicks) << c.name;
        // Each click notifies the observers exactly once, and a press that comes to nothing does
        // not notify them.
        EXPECT_EQ(changes.count, c.clicks) << c.name;
        EXPECT_EQ(b->answers, c.answers) << c.name;
        EXPECT_EQ(clicksAfterPress, c.clickOnPress ? 1 : 0) << c.name;
        // Every case ends with the mouse buttons up, so neither the pressed state nor the capture
        // may remain, even where the click was cancelled or the button disabled.
        EXPECT_FALSE(b->isPressed()) << c.name;
        EXPECT_EQ(desktop->getMouseCapture(), nullptr) << c.name;
        // The observer is a local of this pass of the loop, so it is detached before it goes out
        // of scope.
        b->detach(&changes);
        b->destroy();
    }
}

TEST_F(ButtonTest, HoldsTheCaptureWhilePressed) {
    auto* b = add<Button>();
    b->setBounds(rect(100, 100, 180, 130));
    step(120, 110, true, false);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(desktop->getMouseCapture(), b);
    // A control that the cursor crosses meanwhile hears nothing.
    Log log;
    auto* other = new LoggedControl(log, "other", desktop);
    other->setBounds(rect(300, 100, 400, 200));
    root().addControl(other);
    // (350, 150) lies inside the other control, yet its log stays empty because the pressed button
    // holds the capture.
    step(350, 150, true, false);
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(b->isMouseOver());
    step(350, 150, false, false);
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    // The release went to the holder of the capture, so the other control logs none. One pixel of
    // movement afterwards is enough for it to receive its enter and a move by 1,0.
    step(351, 150, false, false);
    EXPECT_EQ(log, (Log{"other enter", "other move 351,150 by 1,0"}));
}

TEST_F(ButtonTest, ARaisedButtonsBevelLooksSunkenWhileHeldOverIt) {
    auto* b = add<RaisedButton>();
    b->setBounds(rect(10, 20, 90, 50));
    EXPECT_TRUE(b->isBackgroundVisible());
    EXPECT_EQ(b->getBackgroundColour(), Vector4f(0.5f, 0.5f, 0.5f, 1.0f));
    // The two edge colours lie halfway from the background's 0.5 to white and to black. The sunken
    // look is the same two lines with these colours exchanged.
    const Vector4f light(0.75f, 0.75f, 0.75f, 1.0f), dark(0.25f, 0.25f, 0.25f, 1.0f);
    struct Frame {
        int x, y;
        bool left;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        Vector4f first, second;
    };
    // The sunken look needs both the hold and the cursor over the button: dragged off while still
    // held, it looks raised again. The frame before each press brings the cursor over the button
    // first.
    const Case cases[] = {
        {"at rest", {{200, 200, false}}, light, dark},
        {"held over it", {{50, 30, false}, {50, 30, true}}, dark, light},
        {"held, dragged off", {{50, 30, false}, {50, 30, true}, {200, 200, true}}, light, dark},
    };
    for (const Case& c : cases) {
        for (const Frame& f : c.frames)
            step(f.x, f.y, f.left, false);
        draw();
        std::vector<InterfaceRenderContext::Draw> lines;
        // Four vertices in LINES mode are two segments, one for each of two sides. Anything else
        // drawn in the frame is passed over.
        for (const auto& d : context->draws)
            if (d.mode == "LINES" && d.count == 4)
                lines.push_back(d);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0].colour, c.first) << c.name;
        EXPECT_EQ(lines[1].colour, c.second) << c.name;
        // Top and left, then bottom and right on the last row and column.
        EXPECT_EQ(lines[0].vertices,
                  (std::vector<Vector2f>{{10, 20}, {90, 20}, {10, 20}, {10, 50}}));
        // The maximum of the bounds is exclusive, so the last row is 50 - 1 = 49 and the last
        // column 90 - 1 = 89.
        EXPECT_EQ(lines[1].vertices,
                  (std::vector<Vector2f>{{10, 49}, {90, 49}, {89, 20}, {89, 50}}));
        // Lets go away from the button, so the next case starts with it unpressed.
        step(200, 200, false, false);
    }
}

TEST_F(ButtonTest, ATextButtonCentresItsLabelAndShowsANewOneOnTheNextFrame) {
    auto* b = add<TextButton>();
    b->setBounds(rect(100, 100, 180, 130));
    b->setLabel("OK");
    draw();
    Glyphs glyphs = glyphsOf(context->draws);
    // One glyph for each letter; the measurements below mean nothing if the count is wrong, so the
    // test stops here.
    ASSERT_EQ(glyphs.count, 2);
    EXPECT_TRUE(inside(glyphs, rect(101, 101, 179, 129)));
    // Centred, the odd spare pixel after it, measured by the glyphs themselves.
    EXPECT_NEAR((glyphs.box.min[0] - 100) - (180 - glyphs.box.max[0]), 0.0f, 1.0f);
    // An odd remainder cannot be halved: if the label left 13 of the 30 rows free, they would
    // split into 6 and 7, hence the tolerance of one pixel.
    EXPECT_NEAR((glyphs.box.min[1] - 100) - (130 - glyphs.box.max[1]), 0.0f, 1.0f);
    EXPECT_EQ(glyphs.colour, Vector4f(1, 1, 1, 1));

    b->setLabel("Cancel");
    b->setEnabled(false);
    draw();
    glyphs = glyphsOf(context->draws);
    EXPECT_EQ(glyphs.count, 6);
    EXPECT_EQ(glyphs.colour, Vector4f(0.25f, 0.25f, 0.25f, 1.0f));
}

TEST_F(ButtonTest, ATextButtonIsAtLeastOneLineOfItsLabelsFontHigh) {
    auto* b = add<TextButton>();
    // Two pixels are too few for a line of text, so setBounds keeps the corner and the width and
    // moves only the bottom edge, to 10 plus the line height.
    b->setBounds(rect(10, 10, 90, 12));
    const auto& fonts = *context->getFontManager();
    const int line = fonts.getFont(-1).getVariant(0).getHeight();
    EXPECT_EQ(b->getBounds(), rect(10, 10, 90, 10 + line));
    Quor::Fonts::TextStyle style = b->getTextStyle();
    EXPECT_TRUE(style.isTight());
    int32_t big = -1;
    context->getFontManager()->loadFont(big, Quor::Fonts::FontKey("Verdana", 40));
    style.setFont(big);
    // The style changed here is a local copy, so it has to be handed back. Doing so fits the
    // height to the larger font at once, without another setBounds.
    b->setTextStyle(style);
    EXPECT_EQ(b->getBounds(), rect(10, 10, 90, 10 + fonts.getFont(big).getVariant(0).getHeight()));
}

TEST_F(ButtonTest, AStateButtonIsTwelvePixelsSquareFromItsCorner) {
    auto* b = add<StateButton>(Vector2i(30, 40));
    EXPECT_EQ(b->getBounds(), rect(30, 40, 42, 52));
    // Only the minimum corner is used: 5 + 12 = 17 and 6 + 12 = 18. The given maximum is ignored
    // whether it is too large, as in x, or too small, as in y.
    b->setBounds(rect(5, 6, 500, 7));
    EXPECT_EQ(b->getBounds(), rect(5, 6, 17, 18));
}

TEST_F(ButtonTest, ACheckboxFlipsOnEachClickAndCodeTellsNobody) {
    auto* box1 = add<Checkbox>(Vector2i(100, 100));
    Changes changes;
    box1->attach(&changes);
    EXPECT_TRUE(box1->isToggle());
    const bool states[] = {true, false, true};
    for (bool expected : states) {
        step(105, 105, true, false);
        step(105, 105, false, false);
        EXPECT_EQ(box1->isChecked(), expected);
    }
    EXPECT_EQ(changes.count, 3);
    // The three clicks left the box checked, so both calls really change the state, and still the
    // count stays at 3.
    box1->setChecked(false);
    box1->setChecked(true);
    EXPECT_EQ(changes.count, 3);
    box1->detach(&changes);
}

TEST_F(ButtonTest, ANonTogglingStateButtonOnlyChecks) {
    auto* b = add<StateButton>(Vector2i(100, 100));
    Changes changes;
    b->attach(&changes);
    // A state button notifies on a change of state rather than on a click, so clicking it while
    // checked is silent.
    for (int i = 0; i < 2; ++i) {
        step(105, 105, true, false);
        step(105, 105, false, false);
    }
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(changes.count, 1); // the second click changed nothing
    b->detach(&changes);
}

TEST_F(ButtonTest, ACheckboxDrawsItsFrameAndTickGreyWhileDisabled) {
    auto* check = add<Checkbox>(Vector2i(100, 100));
    check->setChecked(true);
    struct Case {
        bool enabled;
        Vector4f frame, tick;
    };
    for (const Case& c : {Case{true, {1, 1, 1, 1}, {1, 1, 1, 1}},
                          Case{false, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}}}) {
        check->setEnabled(c.enabled);
        draw();
        const InterfaceRenderContext::Draw* frameDraw = nullptr;
        const InterfaceRenderContext::Draw* tickDraw = nullptr;
        // The draws are recognised by their shape: eight line vertices starting at the box's
        // corner are the four sides of the frame, and twelve triangle vertices are the tick. The
        // pointers refer into context->draws and hold only while that list is unchanged.
        for (const auto& d : context->draws) {
            if (d.mode == "LINES" && d.count == 8 && d.vertices.front() == Vector2f(100, 100))
                frameDraw = &d;
            if (d.mode == "TRIANGLES" && d.count == 12)
                tickDraw = &d;
        }
        ASSERT_NE(frameDraw, nullptr);
        ASSERT_NE(tickDraw, nullptr);
        EXPECT_EQ(frameDraw->colour, c.frame) << c.enabled;
        EXPECT_EQ(tickDraw->colour, c.tick) << c.enabled;
        // Four triangles inside the box, each counter-clockwise on the screen.
        for (size_t i = 0; i < 12; i += 3) {
            // The winding is measured on the window positions, while the limits below are in the
            // interface's own coordinates.
            EXPECT_GT(
                signedArea(tickDraw->window[i], tickDraw->window[i + 1], tickDraw->window[i + 2]),
                0.0f);
            for (size_t k = i; k < i + 3; ++k) {
                // Relative to the corner at (100, 100), the tick keeps to 3 to 10 across and 1 to
                // 8 down, well within the 12-pixel box.
                EXPECT_GE(tickDraw->vertices[k][0], 103.0f);
                EXPECT_LE(tickDraw->vertices[k][0], 110.0f);
                EXPECT_GE(tickDraw->vertices[k][1], 101.0f);
                EXPECT_LE(tickDraw->vertices[k][1], 108.0f);
            }
        }
    }
    check->setChecked(false);
    draw();
    for (const auto& d : context->draws)
        EXPECT_FALSE(d.mode == "TRIANGLES" && d.count == 12) << "a tick while unchecked";
}

TEST_F(ButtonTest, ARadioGroupKeepsOneCheckedAndOnlyTheClickedOneTells) {
    Ref<RadioGroup> group(new RadioGroup);
    RadioButton* radios[3];
    Changes changes[3];
    for (int i = 0; i < 3; ++i) {
        // Rows 20 pixels apart keep the 12-pixel buttons from overlapping, so a click at 105 + 20
        // * i hits button i alone.
        radios[i] = add<RadioButton>(Vector2i(100, 100 + 20 * i), group);
        radios[i]->attach(&changes[i]);
    }
    EXPECT_EQ(group->getMembers().size(), 3u);
    auto click = [&](int i) {
        step(105, 105 + 20 * i, true, false);
        step(105, 105 + 20 * i, false, false);
    };
    struct Case {
        int clicked;
        int checked;
        int changes[3];
    };
    // The counts run on from case to case. After the click on button 2, button 0 has lost its
    // check but still stands at 1, because being unchecked by the group does not notify.
    const Case cases[] = {
        {0, 0, {1, 0, 0}},
        {2, 2, {1, 0, 1}},
        {2, 2, {1, 0, 1}}, // a checked one again: nothing
        {1, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        click(c.clicked);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(radios[i]->isChecked(), i == c.checked) << c.clicked << " " << i;
            EXPECT_EQ(changes[i].count, c.changes[i]) << c.clicked << " " << i;
        }
        EXPECT_EQ(group->getCurrent(), radios[c.checked]);
    }
    // Code checks silently, and still only one.
    radios[0]->setChecked(true);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    // Button 1 was the checked one and has just been cleared by the group, again without a
    // notification.
    EXPECT_EQ(changes[1].count, 1);
    // A radio button that goes leaves its group; the group goes with the last reference.
    for (int i = 0; i < 3; ++i)
        radios[i]->detach(&changes[i]);
    // Button 0 is the current one. When it goes, the group shrinks to two members and has no
    // current button; it does not choose another.
    radios[0]->destroy();
    EXPECT_EQ(group->getMembers().size(), 2u);
    EXPECT_EQ(group->getCurrent(), nullptr);
    // The local Ref and the two remaining buttons each hold one reference.
    EXPECT_EQ(group->getRefCount(), 3u);
}

TEST_F(ButtonTest, ARadioButtonDrawsItsRingAndWhenCheckedItsDot) {
    // An empty Ref gives a radio button without a group, which can still be checked and drawn.
    auto* radio = add<RadioButton>(Vector2i(100, 200), Ref<RadioGroup>());
    struct Case {
        bool checked, enabled;
        std::vector<float> outer; // the disks drawn, by outer radius
        Vector4f ring, dot;
    };
    // The unchecked case leaves its dot colour empty, since the loop below compares only as many
    // disks as outer lists.
    const Case cases[] = {
        {false, true, {6.15f}, {1, 1, 1, 1}, {}},
        {true, true, {6.15f, 3.25f}, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {true, false, {6.15f, 3.25f}, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        radio->setChecked(c.checked);
        radio->setEnabled(c.enabled);
        // Emptied first, so that the count below covers this one draw.
        disks->draws.clear();
        draw();
        ASSERT_EQ(disks->draws.size(), c.outer.size()) << c.checked << c.enabled;
        for (size_t i = 0; i < c.outer.size(); ++i) {
            const DiskDraw& d = disks->draws[i];
            EXPECT_FLOAT_EQ(d.outer, c.outer[i]);
            // The first disk is the ring, 0.8 wide between its radii; the second has no hole and
            // is the dot.
            EXPECT_FLOAT_EQ(d.inner, i == 0 ? 5.35f : 0.0f);
            EXPECT_EQ(d.colour, i == 0 ? c.ring : c.dot);
            // The middle of the 12 x 12 box, under the desktop's half-pixel view.
            EXPECT_FLOAT_EQ(d.at[0], 105.5f + 0.5f);
            // The half-pixel shift adds to x and takes from y, so the middle is expected at (106,
            // 205).
            EXPECT_FLOAT_EQ(d.at[1], 205.5f - 0.5f);
        }
    }
    EXPECT_FALSE(radio->isFrameVisible());
}

} // namespace
} // namespace QuorTest
