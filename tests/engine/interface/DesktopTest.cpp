// The desktop and the interface subsystem: the desktops listed while they live, the cursor
// requests, the key map, the projection and the drawing, and the per-frame input on a
// running engine driven through the scripted devices.
#include "engine/interface/Desktop.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/input/DeltaKeyboard.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/KeyCharacterMap.h"
#include "engine/interface/ToolTip.h"

#include "tests/engine/interface/DesktopFixture.h"
#include "tests/engine/interface/Probes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quor::Interface::Desktop;
using Quor::Interface::FatalDialog;
using Quor::Interface::InterfaceSubsystem;
using Quor::Std::Ref;

TEST(InterfaceSubsystem, ListsEachDesktopWhileItLives) {
    InterfaceSubsystem ui;
    EXPECT_EQ(ui.getName(), "Interface Subsystem");
    EXPECT_EQ(ui.getDefaultFont(), -1);
    Ref<Desktop> a = ui.createDesktop(nullptr, nullptr);
    Ref<Desktop> b = ui.createDesktop(nullptr, nullptr);
    EXPECT_EQ(a->getRefCount(), 1u);
    EXPECT_EQ(ui.getDesktops(), (std::vector<Desktop*>{a.get(), b.get()}));
    a.reset();
    EXPECT_EQ(ui.getDesktops(), (std::vector<Desktop*>{b.get()}));
}

TEST(InterfaceSubsystem, ADesktopMayOutliveItsSubsystem) {
    auto ui = std::make_unique<InterfaceSubsystem>();
    Ref<Desktop> d = ui->createDesktop(nullptr, nullptr);
    ui.reset();
    EXPECT_EQ(d->getInterfaceSubsystem(), nullptr);
}

TEST(Desktop, CountsRequestsToShowTheCursor) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    EXPECT_EQ(d->getCursorShowCount(), 1u);
    d->showCursor(false);
    d->showCursor(false); // no request outstanding: nothing
    EXPECT_EQ(d->getCursorShowCount(), 0u);
    d->showCursor(true);
    d->showCursor(true);
    EXPECT_EQ(d->getCursorShowCount(), 2u);
}

TEST(Desktop, ItsWindowCoversTheRenderTargetsSize) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    const auto& bounds = d->getDesktopWindow()->getBounds();
    EXPECT_FALSE(bounds.valid);
    d->onResize(800, 600);
    EXPECT_TRUE(bounds.valid);
    EXPECT_EQ(bounds.max[0], 800);
    EXPECT_EQ(bounds.max[1], 600);
    d->onResize(-1, 600);
    EXPECT_FALSE(bounds.valid);
}

TEST(Desktop, EndsItsWindowTreeWithIt) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    auto* dialog = new FatalDialog(d.get(), "gone");
    d->getDesktopWindow()->addChild(dialog, 0);
    struct Watcher : Quor::Std::Observer {
        void notify(Quor::Std::Subject*, int event) override { deleted |= event == 1; }
        bool deleted = false;
    } watcher;
    dialog->attach(&watcher);
    d.reset();
    EXPECT_TRUE(watcher.deleted);
}

// ---- The key map, the drawing, and the desktop on a running engine driven through the
// scripted devices.

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

TEST(KeyCharacterMap, TypesTheUsCharactersAndDropsModifiersThatGiveNothing) {
    struct Case {
        uint32_t mask;
        const K& key;
        char expected; // 0: none
    };
    const Case cases[] = {
        {0, K::A, 'a'},
        {8, K::A, 'A'},
        {2, K::A, 'a'}, // CONTROL dropped
        {10, K::A, 'A'},
        {12, K::N_1, '!'},
        {4, K::GRAVE, '`'},
        {8, K::N_2, '@'},
        {0, K::N_0, '0'},
        {8, K::N_9, '('},
        {0, K::APOSTROPHE, '\''},
        {8, K::APOSTROPHE, '"'},
        {8, K::BACKSLASH, '|'},
        {8, K::EQUALS, '+'},
        {0, K::SPACE, ' '},
        {14, K::SPACE, ' '},
        {0, K::F1, 0},
        {8, K::NP_0, 0},
        {0, K::ENTER, 0},
        {8, K::SHIFT, 0},
        {0, K::BACKSPACE, 0},
        {0, K::UP, 0},
    };
    KeyCharacterMap map;
    for (const Case& c : cases) {
        char got = 0;
        const bool typed = map.translate(ModifierMask(c.mask), c.key, got);
        EXPECT_EQ(typed, c.expected != 0) << c.mask << " " << c.key.getName();
        EXPECT_EQ(got, c.expected) << c.mask << " " << c.key.getName();
    }
}

// Every key that types a character, bare and with SHIFT held (alone, or with CONTROL and ALT,
// which give nothing of their own), on a US layout.
TEST(KeyCharacterMap, EveryKeyTypesItsCharacterAndWithShiftItsUpperOne) {
    struct Row {
        std::string key;
        char plain, shifted;
    };
    std::vector<Row> rows = {
        {"N_0", '0', ')'},         {"N_1", '1', '!'},          {"N_2", '2', '@'},
        {"N_3", '3', '#'},         {"N_4", '4', '$'},          {"N_5", '5', '%'},
        {"N_6", '6', '^'},         {"N_7", '7', '&'},          {"N_8", '8', '*'},
        {"N_9", '9', '('},         {"COMMA", ',', '<'},        {"PERIOD", '.', '>'},
        {"SLASH", '/', '?'},       {"SEMICOLON", ';', ':'},    {"APOSTROPHE", '\'', '"'},
        {"LEFTBRACKET", '[', '{'}, {"RIGHTBRACKET", ']', '}'}, {"BACKSLASH", '\\', '|'},
        {"MINUS", '-', '_'},       {"EQUALS", '=', '+'},       {"GRAVE", '`', '~'},
        {"SPACE", ' ', ' '},
    };
    for (char c = 'A'; c <= 'Z'; ++c)
        rows.push_back({std::string(1, c), char(c - 'A' + 'a'), c});
    KeyCharacterMap map;
    for (const Row& row : rows) {
        const K* key = K::find(row.key);
        ASSERT_NE(key, nullptr) << row.key;
        for (uint32_t mask : {0u, 8u, 10u, 12u, 14u}) {
            char got = 0;
            EXPECT_TRUE(map.translate(ModifierMask(mask), *key, got)) << row.key << " " << mask;
            EXPECT_EQ(got, mask & 8 ? row.shifted : row.plain) << row.key << " " << mask;
        }
    }
}

class DesktopDrawing : public DesktopFixture {
protected:
    Log log;
};

TEST_F(DesktopDrawing, TheProjectionPutsTheCornerPointsOnTheCornerPixelCentres) {
    root().setFrameVisible(true); // something to draw
    draw();
    using Quor::Graphics::MatrixMode;
    // (0, 0) is the top-left pixel, (799, 599) the bottom-right one, in library pixels whose
    // rows count up from the bottom.
    // The desktop window's frame: lines, drawn in the desktop's own view.
    ASSERT_EQ(context->draws.size(), 2u);
    const auto& d = context->draws[1];
    ASSERT_EQ(d.mode, "LINES");
    struct Case {
        Vector2f point;
        Vector2f pixelCentre;
    };
    for (const Case& c : {Case{{0, 0}, {0.5f, 599.5f}}, Case{{799, 599}, {799.5f, 0.5f}},
                          Case{{100, 20}, {100.5f, 579.5f}}}) {
        const Vector2f got = d.toWindow(c.point);
        EXPECT_NEAR(got[0], c.pixelCentre[0], 1e-3f) << c.point[0] << "," << c.point[1];
        EXPECT_NEAR(got[1], c.pixelCentre[1], 1e-3f) << c.point[0] << "," << c.point[1];
    }
    EXPECT_EQ(d.depthMode, "NONE");
    EXPECT_EQ(context->depth(MatrixMode::VIEW), 1); // the view was popped again
}

TEST_F(DesktopDrawing, EveryInterfaceTriangleRunsCounterClockwiseOnTheScreen) {
    auto* window = new Window(desktop.get(), false);
    window->setBounds(rect(100, 50, 300, 250));
    root().addChild(window, ParentWindow::FRONT);
    Control* control = new LoggedControl(log, "c", desktop.get());
    control->setBackgroundVisible(true);
    control->setBounds(rect(10, 10, 20, 40));
    window->addControl(control);
    draw();
    int triangles = 0;
    for (const auto& d : context->draws) {
        if (d.mode != "TRIANGLES")
            continue;
        ASSERT_EQ(d.window.size() % 3, 0u);
        for (size_t i = 0; i < d.window.size(); i += 3, ++triangles)
            EXPECT_GT(signedArea(d.window[i], d.window[i + 1], d.window[i + 2]), 0.0f);
    }
    EXPECT_EQ(triangles, 6); // the desktop window, the window and the control: two each
}

TEST_F(DesktopDrawing, ANegativeSizeIsRefusedAndAnEmptyTargetDrawsNothing) {
    const auto& bounds = root().getBounds();
    EXPECT_EQ(bounds, rect(0, 0, 800, 600)); // from the target at once
    desktop->onResize(-1, 600);
    EXPECT_FALSE(bounds.valid);
    desktop->onResize(0, 0);
    EXPECT_TRUE(bounds.valid);
    target->setSize(Vector2i(0, 0));
    context->clearCalls();
    draw();
    EXPECT_TRUE(context->calls.empty());
}

class DesktopInput : public InterfaceEngineTest {
protected:
    LoggedControl* control(const std::string& name, const TBoundingBox<2, int>& bounds) {
        auto* c = new LoggedControl(log, name, desktop);
        c->setBounds(bounds);
        root().addControl(c);
        return c;
    }
    Log log;
};

TEST_F(DesktopInput, ShiftAndTwoGiveTheKeyThenTheCharacter) {
    LoggedControl* c = control("c", rect(0, 0, 100, 100));
    button(0, true);
    frame(); // c becomes the focus
    button(0, false);
    frame();
    log.clear();
    key(K::SHIFT, true);
    frame();
    EXPECT_EQ(log, Log{"c press 8 SHIFT"}); // no character for SHIFT alone
    log.clear();
    key(K::N_2, true);
    frame();
    EXPECT_EQ(log, (Log{"c press 8 N_2", "c char 8 @"}));
    // A press that is used gives no character.
    c->handlesKeys = true;
    log.clear();
    key(K::N_2, false);
    frame();
    key(K::N_2, true);
    frame();
    EXPECT_EQ(log, (Log{"c release 8 N_2", "c press 8 N_2"}));
}

TEST_F(DesktopInput, WithoutACursorRequestTheMouseIsSilentButTheKeysAreNot) {
    LoggedControl* c = control("c", rect(0, 0, 100, 100));
    mouse(10, 10);
    button(0, true);
    frame();
    button(0, false);
    frame();
    desktop->showCursor(false);
    EXPECT_EQ(desktop->getCursorShowCount(), 0u);
    EXPECT_FALSE(host.cursorVisible);
    log.clear();
    mouse(50, 50);
    button(0, true);
    tap({&K::A});
    EXPECT_EQ(log, (Log{"c press 0 A", "c char 0 a", "c release 0 A"}));
    // Shown again, the cursor starts where it is: no jump is reported as a move.
    mouse(60, 60);
    desktop->showCursor(true);
    EXPECT_TRUE(host.cursorVisible);
    frame();
    frame();
    EXPECT_EQ(c->isMouseOver(), true);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("move"), std::string::npos) << line;
}

TEST_F(DesktopInput, CursorRequestsAreCounted) {
    struct Step {
        bool show;
        unsigned count;
        bool visible;
    };
    const Step steps[] = {{false, 0, false}, {false, 0, false}, {true, 1, true},
                          {true, 2, true},   {false, 1, true},  {false, 0, false}};
    for (const Step& s : steps) {
        desktop->showCursor(s.show);
        EXPECT_EQ(desktop->getCursorShowCount(), s.count);
        EXPECT_EQ(host.cursorVisible, s.visible);
    }
}

TEST_F(DesktopInput, TheToolTipShowsOnceTheRestReachesOneSecond) {
    LoggedControl* a = control("a", rect(0, 0, 100, 100));
    a->toolTip = "Throws harder";
    LoggedControl* b = control("b", rect(200, 0, 300, 100));
    b->toolTip = "Other";
    Quor::Fonts::FontKey key("Verdana", 12);
    int32_t font = -1;
    context->getFontManager()->loadFont(font, key);
    engine->getInterfaceSubsystem()->setDefaultFont(font);

    mouse(40, 30);
    frame(); // moved: the rest starts here
    EXPECT_EQ(desktop->getToolTipSubject(), a);
    for (int i = 0; i < 49; ++i)
        frame(20);
    EXPECT_EQ(desktop->getToolTip(), nullptr); // 0.98 s
    frame(20);                                 // exactly 1.0 s, however the frames split it
    ToolTip* tip = desktop->getToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getCurrentText(), "Throws harder");
    // 11 pixels under the cursor, as wide as the text with its margin on both sides.
    TBoundingBox<2, int> measured;
    context->getFontManager()->getTextBounds("Throws harder", Quor::Fonts::TextStyle(font),
                                             measured);
    measured.moveTo(Vector2i(40, 30 + 11));
    measured.max[0] += 6;
    EXPECT_EQ(tip->getBounds(), measured);
    EXPECT_EQ(tip->getTextStyle().getColor(), Vector4f(0, 0, 0, 1));
    // It is drawn last, over the tree, its whole text on its white.
    draw();
    ASSERT_FALSE(context->draws.empty());
    const auto& last = context->draws.back();
    EXPECT_EQ(last.vertices[0],
              Vector2f(static_cast<float>(measured.min[0]), static_cast<float>(measured.min[1])));
    const Glyphs glyphs = glyphsOf(context->draws);
    EXPECT_EQ(glyphs.count, 12);
    EXPECT_TRUE(inside(glyphs, measured));

    // Resting on, it is not made again.
    for (int i = 0; i < 20; ++i)
        frame(100);
    EXPECT_EQ(desktop->getToolTip(), tip);
    mouse(60, 50); // moving inside the subject keeps it
    frame();
    EXPECT_EQ(desktop->getToolTip(), tip);
    mouse(240, 50); // another subject takes it away
    frame();
    EXPECT_EQ(desktop->getToolTip(), nullptr);
}

TEST_F(DesktopInput, AnEmptyToolTipTextGivesNoTipAndTheRestIsNotTriedAgain) {
    LoggedControl* a = control("a", rect(0, 0, 100, 100));
    mouse(40, 30);
    frame();
    for (int i = 0; i < 11; ++i)
        frame(100);
    EXPECT_EQ(desktop->getToolTip(), nullptr);
    a->toolTip = "Too late"; // the threshold was crossed once already
    for (int i = 0; i < 20; ++i)
        frame(100);
    EXPECT_EQ(desktop->getToolTip(), nullptr);
    mouse(41, 30); // a move restarts the rest
    frame();
    for (int i = 0; i < 11; ++i)
        frame(100);
    EXPECT_NE(desktop->getToolTip(), nullptr);
}

TEST_F(DesktopInput, TheCaptureTakesEveryMouseEventUntilReleasedOrEnded) {
    LoggedControl* a = control("a", rect(0, 0, 100, 100));
    LoggedControl* b = control("b", rect(200, 0, 300, 100));
    mouse(50, 50);
    frame();
    desktop->setMouseCapture(b);
    EXPECT_FALSE(desktop->isCaptureInside());
    log.clear();
    mouse(60, 50);
    button(2, true);
    frame();
    EXPECT_EQ(log, (Log{"b move 60,50 by 10,0", "b button 2 down 60,50"}));
    // A new capture takes it away from the old holder, which is told.
    log.clear();
    desktop->setMouseCapture(a);
    EXPECT_EQ(log, Log{"b captureLost"});
    EXPECT_TRUE(desktop->isCaptureInside());
    EXPECT_FALSE(desktop->releaseMouseCapture(b));
    // Ending the holder ends the capture; the next events go down the tree again.
    a->destroy();
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    log.clear();
    button(2, false);
    mouse(250, 50);
    frame();
    EXPECT_EQ(log, (Log{"b enter", "b move 250,50 by 190,0", "b button 2 up 250,50"}));
}

// Two levels of windows away from the desktop's corner: a control in the inner one gets the
// cursor in that window's coordinates, also while it holds the capture, which knows whether
// the cursor is over it.
TEST_F(DesktopInput, AControlInAWindowAwayFromTheCornerGetsTheCursorInItsWindowsCoordinates) {
    auto* outer = new ParentWindow(desktop);
    outer->setBounds(rect(100, 50, 700, 550));
    root().addChild(outer, ParentWindow::FRONT);
    auto* inner = new ParentWindow(desktop);
    inner->setBounds(rect(50, 40, 450, 400)); // from (150, 90) of the desktop
    outer->addChild(inner, ParentWindow::FRONT);
    auto* c = new LoggedControl(log, "c", desktop);
    c->setBounds(rect(10, 20, 110, 120)); // from (160, 110) of the desktop
    inner->addControl(c);
    mouse(120, 60);
    frame();
    EXPECT_TRUE(log.empty()) << log.front();

    mouse(200, 150);
    button(0, true);
    frame();
    EXPECT_EQ(log, (Log{"c enter", "c move 50,60 by 80,90", "c button 0 down 50,60"}));
    desktop->setMouseCapture(c);
    EXPECT_TRUE(desktop->isCaptureInside());

    log.clear();
    mouse(400, 300);
    button(0, false);
    frame();
    EXPECT_EQ(log, (Log{"c leave", "c move 250,210 by 200,150", "c button 0 up 250,210"}));
    EXPECT_FALSE(desktop->isCaptureInside());
    log.clear();
    mouse(170, 120);
    frame();
    EXPECT_EQ(log, (Log{"c enter", "c move 20,30 by -230,-180"}));
    EXPECT_TRUE(desktop->releaseMouseCapture(c));
}

TEST_F(DesktopInput, AChangeOfTheTreeSendsAMoveWithoutMovement) {
    mouse(50, 50);
    frame();
    frame();
    log.clear();
    LoggedControl* c = control("c", rect(0, 0, 100, 100)); // under the resting cursor
    EXPECT_TRUE(desktop->isMouseDirty());
    frame();
    EXPECT_EQ(log, (Log{"c enter", "c move 50,50 by 0,0"}));
    EXPECT_TRUE(c->isMouseOver());
}

TEST_F(DesktopInput, TheCursorIsReadRelativeToTheTargetsScreenPosition) {
    // A target whose client area starts at (30, 40) of the screen.
    struct Placed : QuorTest::RecordingRenderTarget {
        using RecordingRenderTarget::RecordingRenderTarget;
        Vector2i getScreenPosition() const override { return Vector2i(30, 40); }
    };
    Quor::Std::Ref<Placed> placed(new Placed(context.get(), Vector2i(200, 100)));
    ASSERT_TRUE(placed->initialize());
    Desktop* other = placed->getDesktop();
    mouse(35, 47);
    frame();
    EXPECT_EQ(other->getMouseTracker().getPosition(), Vector2i(5, 7));
    EXPECT_EQ(engine->getInterfaceSubsystem()->getDesktops(),
              (std::vector<Desktop*>{desktop, other})); // each updated, in this order
    EXPECT_EQ(desktop->getMouseTracker().getPosition(), Vector2i(35, 47));
}

TEST_F(DesktopInput, CtrlQAndAltF4QuitOnThePressUnderAnyWindow) {
    struct Case {
        std::vector<const K*> keys;
        bool quits;
    };
    const Case cases[] = {{{&K::CONTROL, &K::Q}, true},
                          {{&K::Q}, false},
                          {{&K::ALT, &K::F4}, true},
                          {{&K::F4}, false},
                          {{&K::SHIFT, &K::Q}, false}};
    for (const Case& c : cases) {
        if (&c != cases) { // a fresh engine: quitting is for good
            TearDown();
            SetUp();
        }
        // A window in front that uses every key.
        auto* front = new Logged<Window>(log, "front", desktop, false);
        front->handlesKeys = true;
        front->setBounds(rect(0, 0, 10, 10));
        root().addChild(front, ParentWindow::FRONT);
        for (const K* k : c.keys)
            key(*k, true);
        frame();
        EXPECT_EQ(engine->isQuitting(), c.quits) << c.keys.back()->getName();
        for (const K* k : c.keys)
            key(*k, false);
    }
}

} // namespace
} // namespace QuorTest
