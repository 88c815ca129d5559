// Elements ended while the desktop is still delivering events to them: the dragged window
// its owner destroys while it holds the capture and is the tool-tip subject, the click and
// the key whose handler closes its own window, and a release and a press in one frame when
// the first one closes the window. Run under AddressSanitizer, a read of a freed element
// fails these tests.
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

class DeletionTest : public InterfaceEngineTest {
protected:
    Logged<Window>* window(const std::string& name, bool draggable) {
        auto* w = new Logged<Window>(log, name, desktop, draggable);
        w->setBounds(rect(100, 100, 300, 200));
        root().addChild(w, ParentWindow::FRONT);
        return w;
    }
    LoggedControl* control(Window* in, const std::string& name) {
        auto* c = new LoggedControl(log, name, desktop);
        c->setBounds(rect(10, 10, 60, 40));
        in->addControl(c);
        return c;
    }
    Log log;
};

TEST_F(DeletionTest, ADraggedWindowEndedByItsOwnerLeavesNeitherCaptureNorSubjectBehind) {
    Logged<Window>* dragged = window("D", true);
    dragged->toolTip = "Hint";
    mouse(250, 150); // on the window's free area
    frame();
    button(0, true);
    frame();
    ASSERT_EQ(desktop->getMouseCapture(), dragged);
    ASSERT_EQ(desktop->getToolTipSubject(), dragged);
    mouse(260, 150);
    frame();
    dragged->destroy(); // its owner closes it, as a round state closes its hint
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    EXPECT_EQ(desktop->getToolTipSubject(), nullptr);
    mouse(270, 150);
    button(0, false);
    button(1, true);
    frame();
    for (int i = 0; i < 12; ++i)
        frame(100);
    EXPECT_EQ(desktop->getToolTip(), nullptr);
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
}

TEST_F(DeletionTest, AToolTipGoesWithItsSubject) {
    Logged<Window>* w = window("W", false);
    LoggedControl* c = control(w, "c");
    c->toolTip = "Soon gone";
    Quor::Fonts::FontKey key("Verdana", 12);
    int32_t font = -1;
    context->getFontManager()->loadFont(font, key);
    mouse(120, 120);
    frame();
    for (int i = 0; i < 11; ++i)
        frame(100);
    ASSERT_NE(desktop->getToolTip(), nullptr);
    w->destroy();
    EXPECT_EQ(desktop->getToolTip(), nullptr);
    EXPECT_EQ(desktop->getHoverTime(), 0.0f);
    draw();
    frame();
}

TEST_F(DeletionTest, AClickWhoseHandlerClosesItsWindowEndsTheRouting) {
    // The handler says it used the click, or wrongly says it did not: either way nothing
    // touches the window afterwards.
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "used" : "unused");
        Logged<Window>* w = window("W", true);
        LoggedControl* ok = control(w, "ok");
        control(w, "second")->setBounds(rect(10, 10, 60, 40)); // under the same point
        ok->onButton = [w, answer](const Quor::Input::MouseButtonEvent& e) {
            const bool result = answer; // the handler goes with the window
            if (!e.isReleased())
                w->destroy();
            return result;
        };
        DeletionLog deletions;
        w->setId(42);
        w->attach(&deletions);
        mouse(120, 120);
        button(0, true);
        frame();
        EXPECT_EQ(deletions.ids, std::vector<int>{42});
        EXPECT_TRUE(root().getChildWindows().empty());
        EXPECT_EQ(desktop->getMouseCapture(), nullptr); // no drag began
        button(0, false);
        frame();
        log.clear();
    }
}

TEST_F(DeletionTest, AReleaseThatClosesTheWindowAndAPressInTheSameFrame) {
    Logged<Window>* w = window("W", false);
    LoggedControl* ok = control(w, "ok");
    // A button: the press takes the capture, the release over it acts and closes its window.
    ok->onButton = [this, ok, w](const Quor::Input::MouseButtonEvent& e) {
        if (!e.isReleased()) {
            desktop->setMouseCapture(ok);
            return true;
        }
        desktop->releaseMouseCapture(ok);
        w->destroy();
        return true;
    };
    mouse(120, 120);
    button(0, true);
    frame();
    ASSERT_EQ(desktop->getMouseCapture(), ok);
    button(0, false);
    button(1, true); // the right press comes in the same frame as the left release
    frame();
    EXPECT_TRUE(root().getChildWindows().empty());
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    button(1, false);
    frame();
}

TEST_F(DeletionTest, AKeyThatClosesTheFrontWindowLeavesTheNextKeyToTheOthers) {
    // ESCAPE closes the front window on its release; A, released in the same frame, comes
    // after it in the key order and finds the window behind in front.
    Logged<Window>* behind = window("behind", false);
    behind->handlesKeys = true;
    struct Closing : Window {
        explicit Closing(Desktop* d) : Component(d), Window(d, false) {}
        bool onKeyReleased(ModifierMask, const K& key) override {
            if (&key != &K::ESCAPE)
                return false;
            destroy();
            return true;
        }
    };
    auto* front = new Closing(desktop);
    root().addChild(front, ParentWindow::FRONT);
    key(K::A, true);
    key(K::ESCAPE, true);
    frame();
    log.clear();
    key(K::A, false);
    key(K::ESCAPE, false);
    frame();
    EXPECT_EQ(root().getChildWindows(), std::vector<Window*>{behind});
    EXPECT_EQ(log, Log{"behind release 0 A"});
}

} // namespace
} // namespace QuorTest
