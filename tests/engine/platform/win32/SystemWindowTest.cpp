// The platform-neutral window: its rectangles and insets, what it asks of the system and
// when, the minimum size while sizing, centring, the full-screen mode switch, and the
// graphics settings it loads and saves.
#include "engine/graphics/SystemWindow.h"
#include "engine/base/Settings.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/graphics/Adapter.h"
#include "tests/support/FakeSystemWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;
using Quor::Std::Ref;

std::string text(const BoundingBox2i& r) { return FakeSystemWindow::text(r); }

using TestWindow = FakeSystemWindow;

class SystemWindowTest : public ::testing::Test {
protected:
    std::vector<DisplayMode> modeCalls; // outlives the adapter, which restores its mode
    Ref<FakeAdapter> adapter{new FakeAdapter({1024, 768, 24, 60}, &modeCalls)};
};

TEST_F(SystemWindowTest, OuterRectangleCarriesTheFrameInsets) {
    Ref<TestWindow> w(new TestWindow(adapter.get(), rect(100, 100, 900, 700)));
    EXPECT_EQ(text(w->getOuterRect()), "100,100-900,700");
    // Insets are signed offsets added to the client corners, so a frame that sticks out has
    // negative min insets: 100 - 4 = 96 and 100 - 30 = 70 on one side, 900 + 4 = 904 and 700 + 4 =
    // 704 on the other.
    w->setMinCornerInset(-4, -30);
    w->setMaxCornerInset(4, 4);
    EXPECT_EQ(text(w->getOuterRect()), "96,70-904,704");
    EXPECT_EQ(text(w->outerToClient(w->getOuterRect())), "100,100-900,700");
    EXPECT_EQ(w->getSize(), (TVectorN<2, int>(800, 600)));
    EXPECT_EQ(w->getTitle(), "Quor Engine Window");
}

TEST_F(SystemWindowTest, RequestsReachTheSystemOnlyForChanges) {
    Ref<TestWindow> w(new TestWindow(adapter.get(), rect(0, 0, 800, 600)));
    // Asking for what the window already has succeeds without a call to the system; the title
    // below is the one it was made with.
    EXPECT_TRUE(w->setRect(rect(0, 0, 800, 600)));
    w->setTitle("Quor Engine Window");
    EXPECT_TRUE(w->calls.empty());

    w->setTitle("Vantor");
    EXPECT_EQ(w->getTitle(), "Vantor");
    EXPECT_TRUE(w->setRect(rect(10, 20, 810, 620)));
    EXPECT_EQ(w->calls, (std::vector<std::string>{"title Vantor", "rect 10,20-810,620"}));
    // The client rectangle waits for the system's answer: size first, then place.
    EXPECT_EQ(text(w->getClientRect()), "0,0-800,600");
    // The reported size equals that of the pending request (810 - 10 by 620 - 20), so the whole
    // requested rectangle becomes the client rectangle and the request is used up.
    EXPECT_TRUE(w->onSized(800, 600));
    EXPECT_EQ(text(w->getClientRect()), "10,20-810,620");
    EXPECT_FALSE(w->getRequestedRect().valid);

    // A refused request must leave nothing pending, or a later size report of 695 x 595 could be
    // taken for its answer.
    w->accept = false;
    EXPECT_FALSE(w->setRect(rect(5, 5, 700, 600)));
    EXPECT_FALSE(w->getRequestedRect().valid);
}

TEST_F(SystemWindowTest, SizeAndMoveNotificationsUpdateTheClientRectangle) {
    Ref<TestWindow> w(new TestWindow(adapter.get(), rect(50, 60, 850, 660)));
    EXPECT_TRUE(w->onSized(800, 600));
    EXPECT_EQ(text(w->getClientRect()), "50,60-850,660") << "nothing changed, nothing asked";
    // A move carries only the new min corner and keeps the size: -20 + 800 = 780, -5 + 600 = 595.
    // Negative places are valid.
    w->onMoved(-20, -5);
    EXPECT_EQ(text(w->getClientRect()), "-20,-5-780,595");
    // A size nobody asked for: the system reports the place next.
    w->onSized(700, 500);
    EXPECT_EQ(text(w->getClientRect()), "0,0-700,500");
    EXPECT_EQ(w->getSize(), (TVectorN<2, int>(700, 500)));
}

TEST_F(SystemWindowTest, SizingKeepsTheMinimumClientSize) {
    struct Case {
        BoundingBox2i outer;
        int edges;
        const char* expected;
    };
    // The least client size is 660 x 500, and the dragged edge gives way while the opposite one
    // stays. Dragging the left edge to a width of 500 puts it at 600 - 660 = -60; dragging the
    // right one gives 100 + 660 = 760. In the top-left case only the height of 300 is too small,
    // so the top goes to 400 - 500 = -100 and the left edge keeps its 100.
    const Case cases[] = {
        {rect(100, 100, 600, 700), SystemWindow::EDGE_LEFT, "-60,100-600,700"},
        {rect(100, 100, 600, 700), SystemWindow::EDGE_RIGHT, "100,100-760,700"},
        {rect(100, 100, 800, 400), SystemWindow::EDGE_BOTTOM, "100,100-800,600"},
        {rect(100, 100, 800, 400), SystemWindow::EDGE_TOP | SystemWindow::EDGE_LEFT,
         "100,-100-800,400"},
        {rect(100, 100, 900, 700), SystemWindow::EDGE_RIGHT, "100,100-900,700"},
    };
    for (const Case& c : cases) {
        Ref<TestWindow> w(new TestWindow(adapter.get(), rect(0, 0, 800, 600)));
        BoundingBox2i outer = c.outer;
        w->onSizing(outer, c.edges);
        EXPECT_EQ(text(outer), c.expected) << text(c.outer) << " edges " << c.edges;
        // The rectangle is also kept as the pending request, even when nothing had to be
        // corrected.
        EXPECT_EQ(text(w->getRequestedRect()), c.expected);
    }
}

TEST_F(SystemWindowTest, CentringUsesTheAdaptersModeAndOnlyInAWindow) {
    Ref<TestWindow> windowed(new TestWindow(adapter.get(), rect(0, 0, 800, 600)));
    // (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84; the size is unchanged.
    windowed->centerOnScreen();
    EXPECT_EQ(windowed->calls, (std::vector<std::string>{"rect 112,84-912,684"}));
    Ref<TestWindow> full(new TestWindow(adapter.get(), rect(0, 0, 800, 600), true));
    full->centerOnScreen();
    EXPECT_TRUE(full->calls.empty());
}

TEST_F(SystemWindowTest, AFullScreenWindowSwitchesTheDisplayWhileShown) {
    Ref<TestWindow> full(new TestWindow(adapter.get(), rect(0, 0, 800, 600), true));
    // The second showOnce() must add nothing: the two mode calls are the switch at the first show
    // and the return on hiding. The switch takes width and height from the window and the other
    // two values from the adapter's mode.
    full->showOnce();
    full->showOnce();
    full->show(false);
    ASSERT_EQ(modeCalls.size(), 2u);
    EXPECT_EQ(modeCalls[0], (DisplayMode{800, 600, 24, 60}));
    EXPECT_EQ(modeCalls[1], (DisplayMode{1024, 768, 24, 60}));
    Ref<TestWindow> windowed(new TestWindow(adapter.get(), rect(0, 0, 800, 600)));
    windowed->show(true);
    EXPECT_EQ(modeCalls.size(), 2u);
}

TEST_F(SystemWindowTest, TheLastReleaseOfAnAdapterRestoresItsInitialMode) {
    // Declared outside the block, so the calls can still be read after the closing brace has
    // dropped the only reference to the adapter.
    std::vector<DisplayMode> calls;
    {
        Ref<FakeAdapter> a(new FakeAdapter({1024, 768, 24, 0}, &calls));
        a->setDisplayMode({800, 600, 24, 0});
        EXPECT_EQ(a->getCurrentMode().width, 800u);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back(), (DisplayMode{1024, 768, 24, 0}));
}

TEST_F(SystemWindowTest, AStoredSizeLargerThanTheScreenIsFittedToIt) {
    struct Case {
        BoundingBox2i stored;
        bool changed;
        const char* expected;
    };
    // Each axis is cut to the screen on its own and the min corner stays put, so the result may
    // still reach past the screen: 1000 x 1500 at (30, 40) keeps its width up to 1030, and its
    // height becomes 768, ending at 808.
    const Case cases[] = {
        {rect(0, 0, 800, 600), false, "0,0-800,600"},
        {rect(0, 0, 2000, 600), true, "0,0-1024,600"},
        {rect(30, 40, 1030, 1540), true, "30,40-1030,808"},
    };
    for (const Case& c : cases) {
        BoundingBox2i r = c.stored;
        EXPECT_EQ(SystemWindow::fitToScreen(r, adapter->getCurrentMode()), c.changed) << c.expected;
        EXPECT_EQ(text(r), c.expected);
    }
}

class WindowSettingsTest : public ::testing::Test {
protected:
    // The switch is static and would outlast the test that turns it off, so it is turned on again
    // after each test.
    void TearDown() override { SystemWindow::setSaveSettings(true); }
    TempDir folder;
    Filesystem::NativeStorage_Win device;
};

TEST_F(WindowSettingsTest, LoadingPlacesTheWindowAndAFullScreenOneAtTheOrigin) {
    struct Case {
        const char* file;
        const char* expected;
        bool fullScreen;
    };
    // Missing keys stand for a place of (0, 0) and a size of 800 x 600. The far corner is place
    // plus size: 2147483000 + 800 would pass 2147483647 and is held there, while a negative size
    // gives an invalid rectangle, also where the sum would fall below the int range. Full screen
    // drops the stored place but keeps the size.
    const Case cases[] = {
        {"graphics.min.x = 10\ngraphics.min.y = 20\n", "10,20-810,620", false},
        {"graphics.min.x = 100\ngraphics.min.y = 50\ngraphics.fullscreen = true\n", "0,0-800,600",
         true},
        {"graphics.size.x = -5\n", "invalid", false},
        // A far corner past the int range stays at its end, on either axis.
        {"graphics.min.x = 2147483000\ngraphics.size.x = 800\n", "2147483000,0-2147483647,600",
         false},
        {"graphics.min.y = 2147483000\ngraphics.size.y = 800\n", "0,2147483000-800,2147483647",
         false},
        {"graphics.min.x = -2147483000\ngraphics.size.x = -800\n", "invalid", false},
        {"graphics.fullscreen = true\ngraphics.size.x = 2147483647\ngraphics.size.y = "
         "2147483647\n",
         "0,0-2147483647,2147483647", true},
    };
    for (const Case& c : cases) {
        writeFile("Quor.ini", c.file);
        Base::Settings settings(device, "Quor.ini");
        BoundingBox2i r;
        bool full = false;
        SystemWindow::loadSettings(settings, r, full);
        EXPECT_EQ(text(r), c.expected) << c.file;
        EXPECT_EQ(full, c.fullScreen) << c.file;
    }
}

TEST_F(WindowSettingsTest, SavingWritesTheFiveKeysUntilItIsSwitchedOff) {
    Base::Settings settings(device, "Quor.ini");
    SystemWindow::saveSettings(settings, rect(5, 6, 665, 506), true);
    EXPECT_EQ(settings.getInt("graphics.min.x"), 5);
    EXPECT_EQ(settings.getInt("graphics.size.y"), 500);
    EXPECT_TRUE(settings.getBool("graphics.fullscreen"));
    // The file is read while the settings object still lives, so saving has to write it at once.
    EXPECT_NE(readFile("Quor.ini").find("graphics.size.x = 660"), std::string::npos);

    // This also sets the stored place to 0, which the last check relies on: with saving off, it
    // must not become 1.
    SystemWindow::saveSettings(settings, BoundingBox2i(), false);
    EXPECT_EQ(settings.getInt("graphics.size.x"), 0) << "an invalid rectangle has no size";

    SystemWindow::setSaveSettings(false);
    SystemWindow::saveSettings(settings, rect(1, 1, 801, 601), false);
    EXPECT_EQ(settings.getInt("graphics.min.x"), 0);
}

} // namespace
} // namespace QuorTest
