// Parent windows: the order of their child windows and which one is active, the press that
// brings a window (and its parents) forward, the mouse and the keys going to the front-most
// child, drawing back to front, the background a covering child hides, and windows that
// close when another comes to the front.
#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

// Windows and controls built on one shared log write down what reaches them, so a test can compare
// both which component was told and in what order. Each test builds its windows with make(), hangs
// them under the desktop's root window or another parent, and usually clears the log just before
// the action, because the set-up writes entries too. Input set with mouse() and button() is
// followed by frame() before the results are read.
class ParentWindowTest : public InterfaceEngineTest {
protected:
    // The window has no parent yet; the test has to add it to one. The name is what starts its log
    // lines.
    LoggedWindow* make(const std::string& name, const TBoundingBox<2, int>& bounds) {
        auto* w = new LoggedWindow(log, name, desktop, false);
        w->setBounds(bounds);
        return w;
    }
    // Spells the child list from front to back, with id 1 as A, 2 as B and so on: ids 2, 1, 3 give
    // "BAC". It needs ids from 1 to 26, so the tests that use it set them first.
    std::string order(const ParentWindow& parent) const {
        std::string names;
        for (Window* w : parent.getChildWindows())
            names += static_cast<char>('A' + (w->getId() - 1));
        return names;
    }
    Log log;
};

TEST_F(ParentWindowTest, TheFrontWindowIsTheActiveOne) {
    LoggedWindow* a = make("A", rect(0, 0, 10, 10));
    LoggedWindow* b = make("B", rect(0, 0, 10, 10));
    LoggedWindow* c = make("C", rect(0, 0, 10, 10));
    a->setId(1);
    b->setId(2);
    c->setId(3);
    ParentWindow& p = root();
    struct Step {
        std::function<bool()> action;
        bool result;
        Log log;
        std::string order;
    };
    // The steps build on each other: each starts from the order the one before left, so they can't
    // be reordered or dropped singly. The comma expressions turn calls whose result is not checked
    // into a plain true.
    const Step steps[] = {
        {[&] { return p.addChild(a, ParentWindow::FRONT), true; }, true, {"A activated"}, "A"},
        {[&] { return p.addChild(b, ParentWindow::FRONT), true; },
         true,
         {"A deactivated", "B activated"},
         "BA"},
        {[&] { return p.addChild(c, ParentWindow::BACK), true; }, true, {}, "BAC"},
        {[&] { return p.raiseChild(a); }, true, {"B deactivated", "A activated"}, "ABC"},
        {[&] { return p.raiseChild(a); }, false, {}, "ABC"},
        // Hiding the front window brings the next one forward and sends it to the back.
        {[&] { return a->hide(), true; },
         true,
         {"A hidden", "A deactivated", "B activated"},
         "BCA"},
        {[&] { return a->show(), true; }, true, {"A shown"}, "BCA"}, // not forward again
        // Removing the front window deactivates it; the next one is not told.
        {[&] { return p.removeChild(b); }, true, {"B deactivated"}, "CA"},
        {[&] { return p.removeChild(b); }, false, {}, "CA"},
    };
    for (const Step& step : steps) {
        log.clear();
        EXPECT_EQ(step.action(), step.result) << step.order;
        EXPECT_EQ(log, step.log) << step.order;
        EXPECT_EQ(order(p), step.order);
    }
    // The steps took b out of the root, which therefore no longer ends it, so the test does so
    // itself. The windows a and c are still children.
    b->destroy();
}

TEST_F(ParentWindowTest, AClickOnAWindowBehindActivatesItAndIsUsedUp) {
    LoggedWindow* a = make("A", rect(100, 100, 300, 300));
    LoggedWindow* b = make("B", rect(200, 200, 400, 400));
    auto* control = new LoggedControl(log, "a", desktop);
    control->setBounds(rect(0, 0, 50, 50));
    a->addControl(control);
    root().addChild(a, ParentWindow::FRONT);
    root().addChild(b, ParentWindow::FRONT);
    // This point lies in A (100 to 300) but not in B (from 200), so A is hit although it is
    // behind.
    mouse(110, 110);
    frame();
    log.clear();
    button(0, true);
    frame();
    // The window sees the press and comes forward, but its control under the cursor gets no entry:
    // the press is spent on the activation.
    EXPECT_EQ(log, (Log{"A button 0 down 110,110", "B deactivated", "A activated"}));
    button(0, false);
    frame();
    button(0, true);
    frame();
    // With A now in front, the second press does reach the control, in coordinates relative to A's
    // corner: 110 - 100 = 10.
    EXPECT_EQ(log.back(), "a button 0 down 10,10");
}

TEST_F(ParentWindowTest, TheFrontWindowUnderTheCursorTakesTheMouseEvenWhenItUsesNothing) {
    LoggedWindow* back = make("back", rect(100, 100, 300, 300));
    LoggedWindow* front = make("front", rect(150, 150, 350, 350));
    root().addChild(back, ParentWindow::FRONT);
    root().addChild(front, ParentWindow::FRONT);
    // Both windows contain this point, so only their order decides which one gets the press. The
    // exact log comparison also shows that the back window hears nothing.
    mouse(200, 200);
    frame();
    log.clear();
    button(1, true); // the right button: no raising, no dragging
    frame();
    EXPECT_EQ(log, Log{"front button 1 down 200,200"});
    EXPECT_EQ(root().getHoverComponent(), front);
}

TEST_F(ParentWindowTest, RaisingAWindowBringsItsParentsForwardToo) {
    auto* outer = new ParentWindow(desktop);
    outer->setBounds(rect(0, 0, 400, 400));
    LoggedWindow* other = make("other", rect(0, 0, 10, 10));
    LoggedWindow* x = make("X", rect(0, 0, 10, 10));
    LoggedWindow* y = make("Y", rect(0, 0, 10, 10));
    root().addChild(outer, ParentWindow::FRONT);
    root().addChild(other, ParentWindow::FRONT);
    outer->addChild(x, ParentWindow::FRONT);
    outer->addChild(y, ParentWindow::FRONT);
    // Before this call outer lies behind other in the root, and x behind y in outer; the one call
    // changes both orders.
    EXPECT_TRUE(outer->raiseChild(x));
    EXPECT_EQ(root().getChildWindows().front(), outer);
    EXPECT_EQ(outer->getChildWindows().front(), x);
    // Without the parents only the window moves.
    root().raiseChild(other);
    // The result is true because y did move within outer, while other stays in front in the root.
    EXPECT_TRUE(outer->bringToFront(y, false));
    EXPECT_EQ(root().getChildWindows().front(), other);
}

TEST_F(ParentWindowTest, ChildWindowsAreDrawnOverTheControlsFromTheBackOne) {
    auto* parent = new Logged<ParentWindow>(log, "P", desktop);
    parent->setBounds(rect(0, 0, 400, 400));
    auto* control = new LoggedControl(log, "c", desktop);
    control->setBounds(rect(0, 0, 10, 10));
    parent->addControl(control);
    // Each child is added at the front, so B ends up before A in the list, and drawing from the
    // back paints A first.
    parent->addChild(make("A", rect(0, 0, 10, 10)), ParentWindow::FRONT);
    parent->addChild(make("B", rect(0, 0, 10, 10)), ParentWindow::FRONT);
    root().addChild(parent, ParentWindow::FRONT);
    log.clear();
    draw();
    EXPECT_EQ(log, (Log{"P draw", "c draw", "A draw", "B draw"}));
}

TEST_F(ParentWindowTest, AVisibleChildThatCoversTheWindowHidesItsBackgroundButNotItsControls) {
    auto* parent = new ParentWindow(desktop);
    parent->setBounds(rect(0, 0, 400, 300));
    parent->setFrameVisible(false);
    auto* control = new LoggedControl(log, "c", desktop);
    control->setBounds(rect(0, 0, 10, 10));
    parent->addControl(control);
    // Reaches 5 pixels past the parent on the left and matches it on the other sides, so the
    // parent is covered completely.
    LoggedWindow* cover = make("cover", rect(-5, 0, 400, 300));
    cover->setFrameVisible(false);
    parent->addChild(cover, ParentWindow::FRONT);
    root().addChild(parent, ParentWindow::FRONT);
    // The root's own background would otherwise add a quad to the count.
    root().setBackgroundVisible(false);
    // The quads drawn: the covering child's only, then also the parent's once it is hidden.
    for (bool hidden : {false, true}) {
        cover->setVisible(!hidden);
        log.clear();
        draw();
        size_t quads = 0;
        for (const auto& d : context->draws)
            quads += d.mode == "TRIANGLES";
        // One quad is expected in both passes, but from different windows. If the parent's
        // background were still drawn under the shown cover, the first pass would count two.
        EXPECT_EQ(quads, 1u) << (hidden ? "hidden" : "shown");
        EXPECT_EQ(log.front(), "c draw");
    }
}

TEST_F(ParentWindowTest, AWindowThatClosesOnDeactivationEndsWhenAnotherComesForward) {
    DeletionLog deletions;
    LoggedWindow* popup = make("popup", rect(0, 0, 10, 10));
    popup->setId(7);
    popup->setCloseOnDeactivate(true);
    popup->attach(&deletions);
    root().addChild(popup, ParentWindow::FRONT);
    // Moved to another parent, it leaves without being covered by anything: it stays.
    auto* other = new ParentWindow(desktop);
    // Added at the back on purpose: at the front it would deactivate the popup, which would close
    // before the move is tested.
    root().addChild(other, ParentWindow::BACK);
    other->addChild(popup, ParentWindow::FRONT);
    EXPECT_TRUE(deletions.ids.empty());
    EXPECT_EQ(popup->getParentWindow(), other);
    other->addChild(make("next", rect(0, 0, 10, 10)), ParentWindow::FRONT);
    // The popup is gone from here on, so its pointer must not be used again; the deletion log
    // still holds its id. The one child left is the new window.
    EXPECT_EQ(deletions.ids, std::vector<int>{7});
    EXPECT_EQ(other->getChildWindows().size(), 1u);
}

TEST_F(ParentWindowTest, KeysGoToTheVisibleFrontWindowThenToTheFocusControl) {
    LoggedWindow* back = make("back", rect(0, 0, 100, 100));
    LoggedWindow* front = make("front", rect(0, 0, 100, 100));
    auto* control = new LoggedControl(log, "c", desktop);
    // Lies well away from both windows, which end at 100, so the press at 550,550 lands on the
    // control and not on a window.
    control->setBounds(rect(500, 500, 600, 600));
    root().addControl(control);
    root().addChild(back, ParentWindow::FRONT);
    root().addChild(front, ParentWindow::FRONT);
    mouse(550, 550);
    button(1, true);
    frame(); // the control becomes the desktop window's focus
    button(1, false);
    frame();
    log.clear();
    front->handlesKeys = true;
    tap({&K::ENTER});
    // A key the front window handles stops there: the focus control sees neither the press nor the
    // release.
    EXPECT_EQ(log, (Log{"front press 0 ENTER", "front release 0 ENTER"}));
    front->handlesKeys = false;
    log.clear();
    tap({&K::ENTER});
    // Unhandled, the press and the release are offered separately, each to the window first and
    // then to the control.
    EXPECT_EQ(log, (Log{"front press 0 ENTER", "c press 0 ENTER", "front release 0 ENTER",
                        "c release 0 ENTER"}));
    front->hide(); // now at the back: the one in front is asked
    log.clear();
    tap({&K::A});
    // A letter key also produces a character between press and release, and it takes the same
    // route. The hidden window gets none of the three.
    EXPECT_EQ(log, (Log{"back press 0 A", "c press 0 A", "back char 0 a", "c char 0 a",
                        "back release 0 A", "c release 0 A"}));
}

} // namespace
} // namespace QuorTest
